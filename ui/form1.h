#pragma once
// The program's one window: inputs and Plot on the left, readouts below them,
// the drawing area in the middle, axis numbers beside and below it.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "app/program.h"
#include "ui/drawing_area.h"
#include "ui/error_box.h"
#include "ui/window_controls.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class Announcer;
class ExploreWindow;
class LinesOverlay;
}

class TForm1;

// The one window of the program; empty before it is built and after it is gone.
inline TForm1* Form1 = nullptr;

class TForm1 final : public QWidget {
    Q_OBJECT

    // Points Form1 at the window before any control is built, and clears it
    // when the window goes or when building it fails half-way.
    struct FormReference {
        explicit FormReference(TForm1* form);
        ~FormReference();
        FormReference(const FormReference&) = delete;
        FormReference& operator=(const FormReference&) = delete;
        TForm1* form;
    };
    // First of the members, so that it is set first and cleared last.
    FormReference formReference_{this};
    // Every control of the layout table and of the menu, built before the
    // members below each take theirs.
    ui::WindowControls controls_{this};

public:
    static constexpr int kClientWidth = app::kClientWidth;
    static constexpr int kClientHeight = app::kClientHeight;

    // Builds the window with all its controls, then runs FormCreate, so the
    // window is on screen with its first plot when this returns.
    // Errors that end a command go to `report`: the stop box, or what a test
    // puts in its place.
    explicit TForm1(ui::ErrorReporter report = ui::ShowErrorBox, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The controls, in the designer's order, each the one of its name in the
    // layout table. The window owns them all.
    ui::DrawingArea* Shape1 = controls_.Take<ui::DrawingArea>("Shape1");
    QGroupBox* GroupBox1 = controls_.Take<QGroupBox>("GroupBox1");
    QGroupBox* GroupBox2 = controls_.Take<QGroupBox>("GroupBox2");
    QLabel* Label1 = controls_.Take<QLabel>("Label1");
    QLabel* Label2 = controls_.Take<QLabel>("Label2");
    QLineEdit* Edit1 = controls_.Take<QLineEdit>("Edit1");
    QLineEdit* Edit2 = controls_.Take<QLineEdit>("Edit2");
    QPushButton* Button1 = controls_.Take<QPushButton>("Button1");
    QLabel* Label3 = controls_.Take<QLabel>("Label3");
    QLabel* Label4 = controls_.Take<QLabel>("Label4");
    QLabel* Label5 = controls_.Take<QLabel>("Label5");
    QLabel* Label6 = controls_.Take<QLabel>("Label6");
    QMenu* PopupMenu1 = controls_.Take<QMenu>("PopupMenu1");
    QAction* Refresh1 = controls_.Take<QAction>("Refresh1");
    QAction* N1 = controls_.Take<QAction>("N1");
    QAction* Exit1 = controls_.Take<QAction>("Exit1");
    QLabel* Label7 = controls_.Take<QLabel>("Label7");
    QLabel* Label8 = controls_.Take<QLabel>("Label8");
    QLabel* Label9 = controls_.Take<QLabel>("Label9");
    QLabel* Label10 = controls_.Take<QLabel>("Label10");
    QLabel* Label12 = controls_.Take<QLabel>("Label12");
    QLabel* Label11 = controls_.Take<QLabel>("Label11");
    QLabel* Label13 = controls_.Take<QLabel>("Label13");
    QLabel* Label14 = controls_.Take<QLabel>("Label14");
    QLabel* Label15 = controls_.Take<QLabel>("Label15");
    QLabel* Label16 = controls_.Take<QLabel>("Label16");
    QLabel* Label17 = controls_.Take<QLabel>("Label17");
    QLabel* Label18 = controls_.Take<QLabel>("Label18");
    QFrame* Panel1 = controls_.Take<QFrame>("Panel1");
    QFrame* Panel2 = controls_.Take<QFrame>("Panel2");
    QLabel* Label19 = controls_.Take<QLabel>("Label19");
    QLabel* Label20 = controls_.Take<QLabel>("Label20");
    QLabel* Label21 = controls_.Take<QLabel>("Label21");
    QPushButton* Button2 = controls_.Take<QPushButton>("Button2");
    QLabel* Label22 = controls_.Take<QLabel>("Label22");
    QLabel* Label23 = controls_.Take<QLabel>("Label23");
    QLabel* Label24 = controls_.Take<QLabel>("Label24");
    QLabel* Label25 = controls_.Take<QLabel>("Label25");
    QLabel* Label26 = controls_.Take<QLabel>("Label26");
    QLabel* Label27 = controls_.Take<QLabel>("Label27");
    QLabel* Label28 = controls_.Take<QLabel>("Label28");
    QLabel* Label29 = controls_.Take<QLabel>("Label29");
    QLabel* Label30 = controls_.Take<QLabel>("Label30");
    QLabel* Label31 = controls_.Take<QLabel>("Label31");
    QLabel* Label32 = controls_.Take<QLabel>("Label32");
    // Not a control of the layout: it has no pixels. What a screen reader
    // speaks after a probe, a Plot or a move of the probe cursor.
    ui::Announcer* Announcements = nullptr;

    // The event handlers. The commands they start run in the program's error
    // guard; an error that ends one is shown in the stop box afterwards.
    void FormCreate();
    void Button1Click();
    void Refresh1Click();
    void Button2Click();
    void Exit1Click();
    void Shape1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // F6: the keyboard into the drawing area, where the arrow keys move the
    // probe cursor and Enter or Space probe; from there F6 again, or Esc,
    // goes back to the control it came from, Tab and Shift+Tab on or back
    // through the cycle from that control.
    void SwitchKeyboardToShape1();

    // Ctrl+C: the five readouts as one tab-separated line (x, y, Ex, Ey, E)
    // and the window's figure (ui/figure.h), both to the clipboard.
    void CopyReadoutsAndPicture();

    // The drawing area with its axis numbers and names and the caption of
    // the last Plot, composed from the retained picture, with the field
    // lines and equipotentials while Explore shows them.
    QImage Figure();

    // F2 or Ctrl+E: the Explore window, the lesson around the wire, opened
    // beside this one (or brought to the front). Closing it leaves this
    // window as it was; closing this one closes both.
    void OpenExplore();
    // The Explore window once opened, else null.
    ui::ExploreWindow* Explore() const { return explore_.get(); }
    // What Explore draws over the drawing area, once opened, else null.
    ui::LinesOverlay* LinesOver() const { return linesOver_; }

    // The program behind the window, for reading its state.
    const app::Program& Core() const { return program_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BindEvents();
    void NameForScreenReaders();
    void LeaveShape1(ui::DrawingArea::Leave where);
    // The controls Tab cycles through, in order: Edit1, Button1, Edit2, Button2.
    std::vector<QWidget*> TabCycle() const;

    void ShowWindow();
    void CentreFrameOnScreen();
    void PlotCommand();
    void ShowProbe(const app::ProbeResult& result, int X, int Y);

    // The field record, the picture of the client area (kept so that the
    // plot survives whatever covers the window until the next Plot blanks
    // it) and the decimal separator.
    app::Program program_;
    ui::ErrorReporter report_;
    bool placed_ = false;
    bool centreWhenExposed_ = false;
    QPoint firstPosition_;
    // Where the keyboard was before F6 took it into the drawing area.
    QPointer<QWidget> keyboardBeforeShape1_;
    // Whether the first F6 has said the drawing area's keys.
    bool keysHintSaid_ = false;
    // Made when Explore first opens: the main window without it is as it
    // always was. The window reads program_, so it goes first.
    ui::LinesOverlay* linesOver_ = nullptr;
    std::unique_ptr<ui::ExploreWindow> explore_;
};
