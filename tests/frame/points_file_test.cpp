// A points file in the viewer, as quivale-plot reads it: the rows placed on
// the plan by the frame, the figures (F2) from the metres as given, F5 reads
// it again as a points file; a results file loaded after it is a results
// file again, and one that begins with a points header says so in F2.
#include <string>

#include "data/points_csv.h"
#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {
namespace {

// At 5 cm a pixel: row 1's points lie in one pixel yet 4.2 cm apart.
const char* const kPoints = "x_true,y_true,x_est,y_est\n0.01,0.01,0.04,0.04\n1.0,1.0,1.3,1.4\n";

class PointsFileTest : public FrameTest {
protected:
    // The window as `quivale-viewer points.csv --frame plan.yaml` opens it.
    void SetUp() override {
        FrameTest::SetUp();
        WriteFile(m_dir.File("points.csv"), kPoints);
        ViewerStart start;
        start.frame = PlanFrame();
        start.frame->resolution = 0.05;
        start.results = m_dir.File("points.csv");
        PointsReading reading;
        reading.frame = &*start.frame;
        const InputResult<PointsTable> table = ReadPointsCsv(start.results, reading);
        ASSERT_TRUE(table);
        const InputResult<PlanRows> plan = ToPlanRows(table.Value(), kPlotHeight, start.results);
        ASSERT_TRUE(plan);
        start.points = ViewerStart::Points{plan.Value().rows, table.Value().errors};
        StartWith(std::move(start));
    }
    std::string Figures() { return sideview::Figures(Frame().FiguresWindow()); }
    std::string Heading() { return sideview::Heading(Frame().FiguresWindow()); }
};

TEST_F(PointsFileTest, FiguresComeFromTheMetresAndF5ReadsItAgain) {
    EXPECT_EQ(Frame().m_nX1[0], 0);
    EXPECT_EQ(Frame().m_nY1[0], kPlotHeight - 1);
    EXPECT_EQ(Frame().m_nX2[0], 0);  // the same pixel
    EXPECT_EQ(Heading(), "points.csv: 2 rows in metres, 20 px per metre");
    EXPECT_NE(Figures().find("0.042 m"), std::string::npos) << Figures();  // min: 4.2 cm, not the pixels' 0

    WriteFile(m_dir.File("points.csv"), std::string(kPoints) + "2,2,2,3\n");
    Frame().ReloadFiles();
    testinput::ProcessEvents();
    EXPECT_EQ(Heading(), "points.csv: 3 rows in metres, 20 px per metre");

    WriteFile(m_dir.File("run.txt"), "x_true,y_true,x_est,y_est\n10 20 30 40\n");
    m_dialogs.ChooseNext(m_dir.File("run.txt"));
    Deliver(Delivery::Message, 'l', "l");
    EXPECT_EQ(Heading(),
              "run.txt: 2 rows, 20 px per metre; it looks like a points file: give it with --points");
    EXPECT_EQ(m_dialogs.Messages().back(), "Read in 2 useful lines.");  // the classic messages, no other
}

}  // namespace
}  // namespace frametest
