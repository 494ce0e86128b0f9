// The main window: it owns the viewer state and the two images, draws the
// plot, and turns keys and clicks into commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/floors_file.h"
#include "data/plan_frame.h"
#include "data/scale.h"
#include "frame/interval_job.h"
#include "frame/side_content.h"
#include "frame/side_windows.h"
#include "frame/viewer_files.h"
#include "frame/viewer_keys.h"
#include "frame/viewer_start.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "render/error_colours.h"
#include "render/error_map_layer.h"
#include "render/place_marks.h"
#include "render/plot_images.h"
#include "render/plot_painter.h"
#include "render/plot_view.h"
#include "render/view_painter.h"

class CViewerFrame : public CFrameWnd, public ViewerFiles, public PlotImages {
public:
    // Creates the window and its drawing resources. When that fails the
    // window is not usable: StartFailure says what failed, for the start-up
    // to tell the user and end the process with status -1.
    CViewerFrame();
    // The same with the plan, frame, floors and colour scale of the command
    // line; the window takes the plan's size as far as the screen allows.
    explicit CViewerFrame(ViewerStart start);
    ~CViewerFrame() override;
    const std::optional<std::string>& StartFailure() const { return m_startFailure; }

    // Message handlers.
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnDestroy();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    // The keys that type no character, the right button, the wheel, the
    // pointer at rest, the scroll bars, the client area's size and timers.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    void OnMouseHWheel(UINT nFlags, short zDelta, CPoint point);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnHScroll(UINT nSBCode, UINT nPos);
    void OnVScroll(UINT nSBCode, UINT nPos);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);

    // Commands.
    void LoadDataFile();
    void SaveSamples();
    void ShowCoordinates(CPoint point);
    // The files of the command line, read as the load command reads them,
    // without the count messages.
    void LoadStartFiles();
    // F5: the last results and samples files again, from their absolute paths.
    void ReloadFiles();
    // F4: two clicks, then the distance between them in metres.
    void StartOrCancelScale();
    void ToggleHelp();
    void ToggleErrorColours();
    // F7: the error map under the plot (render/error_map_layer.h), or off.
    void ToggleErrorMap();
    // The arrows move the view by an eighth of the client area (16 pixels at
    // least), the Page keys by seven eighths of its height; Home is 1:1 at
    // the top left.
    void PanLeft();
    void PanRight();
    void PanUp();
    void PanDown();
    void PageUp();
    void PageDown();
    void ResetView();

    // --- for the side windows (figures, worst rows) ---------------------
    // Centres the view on the plan pixel, at the present zoom.
    void CentreViewOn(int planX, int planY);
    // Makes the row's mark stand out for about a second (a ring around it,
    // on and off); the plot itself is drawn as ever.
    void FlashRowMark(int row);
    // Called after every load, reload and change of the scale.
    using DataChangedListener = std::function<void()>;
    void AddDataChangedListener(DataChangedListener listener);
    // Metres per plan pixel; 0 without a scale.
    Scale PlanScale() const { return m_planFrame ? Scale::FromMetresPerPixel(m_planFrame->resolution) : Scale(); }
    const std::optional<PlanFrame>& PlanFrameInUse() const { return m_planFrame; }
    // The floors of the rows, in row order, when a floors file was given with
    // the results file loaded (loading another drops them; F5 keeps them).
    const std::optional<std::vector<FloorPair>>& Floors() const { return m_floors; }
    // "no floors: 'f.txt' belongs to run.txt" once they were dropped; else empty.
    const std::string& FloorsDropped() const { return m_floorsDropped; }
    // The top of the error colours given on the command line.
    std::optional<double> ErrorMax() const { return m_errorMax; }
    const PlotView& View() const { return m_view; }
    bool ErrorColoursShown() const { return m_errorColours; }
    bool ErrorMapShown() const { return m_errorMapShown; }
    const std::vector<Zone>& Zones() const { return m_zones; }
    const std::optional<WallMask>& Walls() const { return m_walls; }
    const ErrorMapLayer& ErrorMap() const { return m_errorMapLayer; }
    bool HelpShown() const { return m_helpShown; }
    // The scale's picked points so far while F4 waits for clicks (0, 1, 2),
    // or -1 when it does not.
    int ScalePointsPicked() const;
    const std::string& ResultsPath() const { return m_resultsPath; }
    const std::string& SamplesPath() const { return m_samplesPath; }

    // F2: the figures window beside the plot, or away again; F6 the same for
    // the worst rows. Open, they follow every load, reload and scale.
    void ShowFigures();
    void ShowWorstRows();
    const SideWindow& FiguresWindow() const { return m_figures; }
    const SideWindow& WorstRowsWindow() const { return m_worstRows; }

protected:
    void RequestWholeRepaint() override;
    std::string RefusedRows(const ResultTable& rows, int count, const std::string& path) const override;
    // Tells the listeners.
    virtual void AfterDataChanged();

    DECLARE_MESSAGE_MAP()

private:
    enum class ScalePick { Off, First, Second, Distance };

    // The window, the built-in images and the plan; what failed, or null.
    const char* MakeWindow(ViewerStart& start);
    void PaintOverlays(CDC& dc);
    void PaintHelp(CDC& dc);
    void PaintScalePicks(CDC& dc);
    void PaintFlash(CDC& dc);
    CRect FlashRect() const;

    // The view moved or zoomed: scroll bars and a whole repaint.
    void ViewChanged();
    void UpdateScrollBars();
    bool ScrollBarsWanted() const;
    void Pan(int dx, int dy);
    int ArrowStep() const;
    // Runs a key's row of the key table.
    void RunKey(const ViewerKey& key);
    // A click the help or the scale takes; true when it took it.
    bool TakesClick(CPoint point);
    void PickScalePoint(CPoint plan);
    void AskScaleDistance();
    void OfferToSaveFrame();
    std::string RowToolTip(int row) const;
    // The error map's cell under the client point, with its client area; null when none.
    const ErrorCell* CellAt(CPoint client, CRect& area) const;
    // The images the plot is painted from: the plan, or with the error map
    // shown the plan with its cells.
    PlotImages& PaintedImages();
    int RowAt(CPoint client, CRect& area) const;

    // What the side windows show of the results, and their new content.
    SideSources SideSourcesNow() const;
    void ConnectSideWindows();
    void RefreshSideWindows();
    void FillWorstRows();
    // The figures window's intervals: started after it shows its figures, in
    // when done (a timer looks), cancelled by a new start or a hide.
    void StartIntervals();
    void IntervalsTick();

    // A results file read (or a points file: its errors and error vectors in metres).
    void NoteResultsRead(const std::string& path, std::optional<std::vector<double>> pointErrors = std::nullopt,
                         PointVectors pointVectors = {});
    // The points file at the results path read again, placed as at start;
    // false (its one line said) when it cannot be.
    bool ReadPointsAgain();
    void ShowPointRows(const std::vector<PixelRow>& rows);
    void NoteSamplesRead(const std::string& path);
    bool SamplesChangedSinceRead() const;
    // The line refusing rows of `path` (or a points file's errors in metres)
    // whose error, penalised with `floors`, overflows `scale`; empty when none does.
    std::string NonFiniteRows(const std::vector<ResultRow>& rows, const std::vector<double>* pointErrors,
                              const std::optional<std::vector<FloorPair>>& floors, const std::string& path,
                              const Scale& scale) const;

    std::optional<std::string> m_startFailure;
    PlotView m_view;
    bool m_fitAtStart = true;  // the plan fitted the window when it opened
    bool m_layingOut = false;
    PlanCanvas m_canvas;
    RowColours m_rowColours;
    bool m_errorColours = false;
    ErrorMapLayer m_errorMapLayer;
    std::vector<Zone> m_zones;
    std::optional<WallMask> m_walls;
    WallMarks m_wallMarks;
    bool m_errorMapShown = false;
    bool m_helpShown = false;
    ScalePick m_scalePick = ScalePick::Off;
    CPoint m_scalePoints[2];
    int m_flashRow = -1;
    int m_flashTicks = 0;

    std::optional<PlanFrame> m_planFrame;
    // A points file shown: all its errors in metres, and the frame that placed
    // its rows (F4 may change the scale since). Empty: a results file.
    std::optional<std::vector<double>> m_pointErrors;
    PointVectors m_pointVectors;  // with m_pointErrors
    std::optional<PlanFrame> m_pointsFrame;
    std::optional<ViewerStart::Points> m_startPoints;
    std::string m_mapPath;
    std::optional<std::vector<FloorPair>> m_floors;
    std::string m_floorsResults;  // the results file the floors belong to, absolute
    std::string m_floorsName;     // the floors file as given
    std::string m_floorsDropped;  // why there are none since another results file was loaded; empty: not dropped
    std::optional<double> m_errorMax;
    std::string m_startResults;
    std::string m_startSamples;
    std::string m_resultsPath;
    std::string m_samplesPath;
    std::vector<std::pair<int, int>> m_samplesAsRead;
    std::vector<DataChangedListener> m_dataListeners;
    FiguresSideWindow m_figures;
    WorstRowsSideWindow m_worstRows;
    std::optional<BootstrapOptions> m_intervals;
    IntervalJob m_intervalJob;  // last: its thread ends before what it reads goes
};

// The window title.
extern const char* const kViewerTitle;
