// A points file in the viewer, as quivale-plot reads it: the rows placed on
// the plan by the frame, the figures (F2, the error vectors' too) from the metres as given, F5 reads
// it again as a points file; a results file loaded after it is a results
// file again, and one that begins with a points header says so in F2.
#include <QCoreApplication>
#include <QEventLoop>

#include <optional>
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
        start.intervals = Intervals();
        PointsReading reading;
        reading.frame = &*start.frame;
        reading.vectors = start.intervals.has_value();  // as the viewer reads it
        const InputResult<PointsTable> table = ReadPointsCsv(start.results, reading);
        ASSERT_TRUE(table);
        const InputResult<PlanRows> plan = ToPlanRows(table.Value(), kPlotHeight, start.results);
        ASSERT_TRUE(plan);
        start.points = ViewerStart::Points{plan.Value().rows, table.Value().errors,
                                           {table.Value().vectorSums, table.Value().vectors}};
        StartWith(std::move(start));
    }
    virtual std::optional<BootstrapOptions> Intervals() const { return std::nullopt; }
    std::string Figures() { return sideview::Figures(Frame().FiguresWindow()); }
    std::string Heading() { return sideview::Heading(Frame().FiguresWindow()); }
    // The figure's line in F2, without its label.
    std::string FigureLine(const std::string& label) {
        const std::string figures = "\n" + Figures();
        const std::size_t at = figures.find("\n" + label + " ");
        if (at == std::string::npos) return "no " + label;
        const std::size_t end = figures.find('\n', at + 1);
        const std::string line = figures.substr(at + 1 + label.size(), end - at - 1 - label.size());
        return line.substr(line.find_first_not_of(' '));
    }
};

TEST_F(PointsFileTest, FiguresComeFromTheMetresAndF5ReadsItAgain) {
    EXPECT_EQ(Frame().m_nX1[0], 0);
    EXPECT_EQ(Frame().m_nY1[0], kPlotHeight - 1);
    EXPECT_EQ(Frame().m_nX2[0], 0);  // the same pixel
    EXPECT_EQ(Heading(), "points.csv: 2 rows in metres, 20 px per metre");
    EXPECT_NE(Figures().find("0.042 m"), std::string::npos) << Figures();  // min: 4.2 cm, not the pixels' 0
    // The error vectors from the metres too (the pixel rows give dx 0 for row 1):
    // dx 0.03 and 0.3, dy 0.03 and 0.4, y as the file has it.
    EXPECT_EQ(FigureLine("bias_x"), "3.300 px         0.165 m");
    EXPECT_EQ(FigureLine("bias_y"), "4.300 px         0.215 m");

    WriteFile(m_dir.File("points.csv"), std::string(kPoints) + "2,2,2,3\n");
    Frame().ReloadFiles();
    testinput::ProcessEvents();
    EXPECT_EQ(Heading(), "points.csv: 3 rows in metres, 20 px per metre");
    EXPECT_EQ(FigureLine("bias_x"), "2.200 px         0.110 m");  // and the third row's dx 0, dy 1
    EXPECT_EQ(FigureLine("cov_xx"), "10.920 px2         0.027 m2");  // (0.08² + 0.19² + 0.11²) / 2

    WriteFile(m_dir.File("run.txt"), "x_true,y_true,x_est,y_est\n10 20 30 40\n");
    m_dialogs.ChooseNext(m_dir.File("run.txt"));
    Deliver(Delivery::Message, 'l', "l");
    EXPECT_EQ(Heading(),
              "run.txt: 2 rows, 20 px per metre; it looks like a points file: give it with --points");
    EXPECT_EQ(m_dialogs.Messages().back(), "Read in 2 useful lines.");  // the classic messages, no other
}

// With --ci the error vectors' figures get their intervals too, from each
// row's vector in metres (kept for them), at start and after F5.
class PointsIntervalsTest : public PointsFileTest {
protected:
    std::optional<BootstrapOptions> Intervals() const override {
        BootstrapOptions options;
        options.level = Percent(90);
        options.resamples = 2000;
        return options;
    }
    bool WaitForIntervals() {
        for (int i = 0; i < 10000 && Figures().find(" [") == std::string::npos; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return Figures().find(" [") != std::string::npos;
    }
};

TEST_F(PointsIntervalsTest, TheErrorVectorsFiguresHaveTheirIntervals) {
    ASSERT_TRUE(WaitForIntervals()) << Figures();  // F2 shown at start
    // Two rows: a resample takes one twice or both, dx 0.03, 0.165 or 0.3 m.
    EXPECT_EQ(FigureLine("bias_x"), "3.300 px [0.600, 6.000]          0.165 m [0.030, 0.300]");
    WriteFile(m_dir.File("points.csv"), std::string(kPoints) + "2,2,2,3\n");
    Frame().ReloadFiles();
    ASSERT_TRUE(WaitForIntervals()) << Figures();
    EXPECT_NE(FigureLine("bias_y").find("px ["), std::string::npos) << Figures();
}

}  // namespace
}  // namespace frametest
