// The figures on a machine whose "monospace" is a proportional font (this
// program runs under data/monospace-is-proportional.conf): their font is
// loaded from its file, so their columns line up all the same.
#include <QFontDatabase>
#include <QFontInfo>

#include "side_window_fixture.h"

namespace sidetest {
namespace {

TEST_F(SideWindowTest, FiguresKeepTheirColumnsWhereTheMachinesMonospaceIsProportional) {
    ASSERT_FALSE(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch())
        << "the machine's monospace is fixed pitch here: this test would prove nothing";
    FiguresWindow figures;
    figures.SetContent({"run.txt: 2 rows", "rows                2\nmean            7.500 px         0.750 m\n", {}});
    ShowBesideMain(figures);
    EXPECT_EQ(sideview::FiguresFontFamily(figures), "DejaVu Sans Mono");
    EXPECT_TRUE(sideview::FiguresInFixedPitch(figures));
    EXPECT_TRUE(sideview::FiguresShownWhole(figures));
}

}  // namespace
}  // namespace sidetest
