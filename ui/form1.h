#pragma once
// The program's one window: inputs and Plot on the left, readouts below them,
// the drawing area in the middle, axis numbers beside and below it.

#include <string>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "app/program.h"
#include "ui/drawing_area.h"
#include "ui/error_report.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class Announcer;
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

public:
    static constexpr int kClientWidth = app::Program::kClientWidth;
    static constexpr int kClientHeight = app::Program::kClientHeight;

    // Builds the window with all its controls, then runs FormCreate, so the
    // window is on screen with its first plot when this returns.
    // Errors that end a command go to `report`: the stop box, or what a test
    // puts in its place.
    explicit TForm1(ui::ErrorReporter report = ui::ShowErrorReport, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The controls, in the designer's order. The window owns them all.
    ui::DrawingArea* Shape1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label32 = nullptr;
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
    // the last Plot, composed from the retained picture.
    QImage Figure();

    // The program behind the window, for reading its state.
    const app::Program& Core() const { return program_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildControls();
    void BuildPopupMenu();
    void BindEvents();
    void NameForScreenReaders();
    void LeaveShape1(ui::DrawingArea::Leave where);
    // The controls Tab cycles through, in order: Edit1, Button1, Edit2, Button2.
    std::vector<QWidget*> TabCycle() const;

    void ShowWindow();
    void CentreFrameOnScreen();
    void PlotCommand();
    // The drawing area's description: `news` (the cursor's point, or what a
    // probe found), then the picture; what is new comes first.
    void DescribeShape1(const std::string& news);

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
};
