// The field readouts' tooltips: how far each lies from the exact field, from
// a probe on, and none before it or after a failed one.

#include <optional>

#include <QHelpEvent>
#include <QToolTip>

#include "window_fixture.h"

namespace quelvane_test {
namespace {

using GuiExactTooltips = WindowTest;

// Each tooltip ends with the copy command's hint.
QString WithCopyHint(const char* text) {
    return QString::fromUtf8(text) + QStringLiteral("\nCtrl+C copies the readouts and the picture.");
}

// Whether hovering `label` shows a tooltip, and then which.
std::optional<QString> HoverTooltip(QLabel* label) {
    const QPoint inside(2, 2);
    QHelpEvent hover(QEvent::ToolTip, inside, label->mapToGlobal(inside));
    QApplication::sendEvent(label, &hover);
    if (!hover.isAccepted())
        return std::nullopt;
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return shown;
}

TEST_F(GuiExactTooltips, AppearAfterAProbeAndGoAfterAFailedOne) {
    QLabel* const labels[] = {form->Label5, form->Label6, form->Label20};
    for (QLabel* label : labels)
        EXPECT_EQ(HoverTooltip(label), std::nullopt) << "before any probe";

    const QRect placeBefore = form->Label6->geometry();
    Click({300, 100});
    EXPECT_EQ(HoverTooltip(form->Label5), WithCopyHint("Simpson, 300 intervals: 0.000046 % above the exact 0.099"));
    EXPECT_EQ(HoverTooltip(form->Label6), WithCopyHint("Simpson, 300 intervals: 0.000024 % below the exact 0.108"));
    EXPECT_EQ(HoverTooltip(form->Label20), WithCopyHint("Simpson, 300 intervals: 0.000011 % above the exact 0.147"));
    EXPECT_EQ(form->Label6->text(), "0.108");
    EXPECT_EQ(form->Label6->geometry(), placeBefore);

    Click({160, 200});  // on an integration sample
    ASSERT_EQ(reports.size(), 1u);
    for (QLabel* label : labels)
        EXPECT_EQ(HoverTooltip(label), std::nullopt) << "after a failed probe";
    EXPECT_EQ(form->Label6->text(), "0.108");

    Click({201, 200});  // on the wire between samples
    EXPECT_EQ(HoverTooltip(form->Label20), WithCopyHint("On the wire itself the exact field is undefined."));
}

} // namespace
} // namespace quelvane_test
