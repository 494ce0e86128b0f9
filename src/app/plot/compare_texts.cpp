/*
 * Turns finished comparisons into text for people, JSON and CSV, with one block, object or row a
 * comparison. All three build on RowOf, which fetches one figure of both runs and works out the
 * other minus the baseline with its interval. They differ in how they treat an absent value: a
 * dash or a left-out line in the text, null in the JSON, an empty field in the table. The test
 * results come from each comparison's ErrorTests, and the Holm values are looked up by prefixed
 * name. The indices held in a comparison must be valid in the figures passed beside it.
 */
#include "app/plot/compare_texts.h"

#include <algorithm>

#include "app/plot/figure_json.h"
#include "app/plot/provenance.h"
#include "app/plot/run_texts.h"
#include "data/number_text.h"

namespace {

// The figure of both runs and its difference (other minus baseline), as shown.
struct FigureRow {
    FigureValue baseline, other, difference;
};

// Index `i` counts in c.figures, and c.differenceIntervals must have an entry at the same place.
FigureRow RowOf(const Comparison& c, const std::vector<InputFigures>& figures, std::size_t i) {
    const Figure& figure = c.figures[i];
    const InputFigures &base = figures[c.baseline], &other = figures[c.other];
    FigureRow row{base.Value(figure), other.Value(figure), {}};
    // Shown without a value gives a difference that knows its figure and unit but holds no number.
    // It is returned like that when either run lacks the figure.
    row.difference = other.Shown(figure, std::nullopt, std::nullopt);
    if (!row.baseline.value || !row.other.value) return row;
    // A median of 3.2 against a baseline of 4.0 gives -0.8, so a negative difference means the
    // other run's figure is the lower one.
    row.difference.value = *row.other.value - *row.baseline.value;
    if (row.baseline.metres && row.other.metres) row.difference.metres = *row.other.metres - *row.baseline.metres;
    if (const std::optional<Interval>& interval = c.differenceIntervals[i]) {
        const FigureValue shown = other.Shown(figure, 0.0, interval);
        row.difference.interval = shown.interval;
        row.difference.intervalMetres = shown.intervalMetres;
    }
    // This comes after the value, the metres and the intervals are all set, since later changes to
    // them would go past it.
    KeepFinite(row.difference);
    return row;
}

// Figures are matched by their printed name. The result is c.figures.size() when none matches,
// which is no valid index for RowOf.
std::size_t IndexOf(const Comparison& c, const Figure& figure) {
    for (std::size_t i = 0; i < c.figures.size(); ++i)
        if (FigureName(c.figures[i]) == FigureName(figure)) return i;
    return c.figures.size();
}

// The value in the unit shown: metres for a distance with a scale.
std::string Shown(const FigureValue& v, bool interval) {
    // The unit follows `scaled` alone: a scaled figure without metres shows "-" even when it has a
    // value in pixels.
    const bool metres = v.scaled;
    const std::optional<double> value = metres ? v.metres : v.value;
    if (!value) return "-";
    const FigureUnit unit = DefinitionOf(v.figure.kind).unit;
    // Counts leave here without decimals, unit or interval, even when an interval was asked for:
    // 120 rows reads "120".
    if (unit == FigureUnit::Count) return NumberText("%.0f", *value);
    const char* suffix = unit == FigureUnit::Distance ? (metres ? " m" : " px")
                         : unit == FigureUnit::Area   ? (metres ? " m2" : " px2")
                         : unit == FigureUnit::Angle  ? " deg"
                                                      : "";
    // With a scale and an interval a distance reads "1.250 m [1.100, 1.400]": the unit stands
    // after the value and is not repeated for the bounds.
    std::string text = NumberText("%.3f", *value) + suffix;
    const std::optional<Interval>& in = metres ? v.intervalMetres : v.interval;
    if (interval && in) text += " [" + NumberText("%.3f", in->lo) + ", " + NumberText("%.3f", in->hi) + "]";
    return text;
}

// Aligns to the right by adding spaces in front. Text longer than the width is kept whole, so a
// wide value shifts the columns instead of losing digits.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Label(const std::string& name) {
    std::string label = name;
    // The label fills 19 characters but keeps at least one space after the name: "sign_p" gets 13
    // spaces, and a name of 19 characters grows to 20.
    label.resize(std::max<std::size_t>(label.size() + 1, 19), ' ');
    return label;
}

// "  D = 0.578947, exact"; a test that is not exact names its approximation.
std::string TestNote(const TestResult& t, const char* statistic, const char* approximation) {
    return "  " + std::string(statistic) + " = " + NumberText("%.6g", t.statistic) + ", " +
           (t.exact ? "exact" : approximation);
}

// A test without a result adds no line. The prefix goes on the names shown and on the keys looked
// up in `holm` alike, so both must be built the same way; `units` serves only to show the median
// difference.
std::string TestLines(const ErrorTests& t, const std::string& prefix, const InputFigures& units,
                      const std::map<std::string, double>& holm) {
    std::string text;
    const auto line = [&](const std::string& name, const std::string& value) {
        text += Label(prefix + name) + value + "\n";
    };
    const auto p = [&](const std::string& name, const std::optional<TestResult>& test, const char* statistic,
                       const char* approximation = "normal approximation") {
        if (!test) return;
        line(name, NumberText("%.6g", test->p) + TestNote(*test, statistic, approximation));
        // The adjusted value gets a line of its own below the raw one, such as
        // "pen_wilcoxon_p_holm", and only if `holm` has an entry for that name.
        if (const auto adjusted = holm.find(prefix + name); adjusted != holm.end())
            line(name + "_holm", NumberText("%.6g", adjusted->second));
    };
    p("wilcoxon_p", t.wilcoxon, "T");
    p("sign_p", t.sign, "share");
    if (t.betterShare) line("better_share", NumberText("%.3f", *t.betterShare));
    // The median difference is in the errors' unit. Passing it through Shown as a Median figure
    // gives it the units and the format of the figure lines.
    if (t.medianDifference)
        line("median_diff", Shown(units.Shown({FigureKind::Median}, t.medianDifference, t.medianInterval), true));
    if (t.rankBiserial) line("rank_biserial", NumberText("%.3f", *t.rankBiserial));
    p("mannwhitney_p", t.mannWhitney, "U");
    p("ks_p", t.kolmogorovSmirnov, "D", "asymptotic");
    return text;
}

}  // namespace

std::string CompareText(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                        const PlotOptions& options) {
    std::string text;
    for (const Comparison& c : comparisons) {
        const InputFigures &base = figures[c.baseline], &other = figures[c.other];
        if (!text.empty()) text += "\n";
        text += "== " + other.Input().label + " against " + base.Input().label +
                (options.unpaired ? " (unpaired)\n"
                                  : " (" + std::to_string(c.rows) + (c.rows == 1 ? " row" : " rows") + " in pairs)\n");
        // Only the table of figures depends on what was asked; the test lines further down are
        // written either way.
        if (options.stats || !options.scores.empty()) {
            // Both runs must have floors, or penalised errors, before those figures are asked for,
            // as one side alone gives no difference.
            const bool floors = base.HasFloors() && other.HasFloors();
            const bool penalised = base.HasPenalised() && other.HasPenalised();
            text += Label("figure") + Padded("baseline", 14) + " " + Padded("other", 14) + "   other - baseline\n";
            for (const Figure& figure : AskedFigures(options, options.stats, floors, penalised)) {
                const FigureRow row = RowOf(c, figures, IndexOf(c, figure));
                // A figure that neither run has is left out. With one side present the line stays,
                // and the missing value and the difference show "-".
                if (!row.baseline.value && !row.other.value) continue;
                text += Label(FigureName(figure)) + Padded(Shown(row.baseline, false), 14) + " " +
                        Padded(Shown(row.other, false), 14) + "   " + Shown(row.difference, true) + "\n";
            }
        }
        text += TestLines(c.errors, "", other, c.holm);
        if (c.penalised) text += TestLines(*c.penalised, "pen_", other, c.holm);
    }
    return text;
}

namespace {

Json TestJson(const std::optional<TestResult>& t) { return t ? Json(t->p) : Json(nullptr); }

// Unlike the text, this writes the keys of a test without a result too, as null, so that only the
// "_holm" keys come and go. The names carry no "pen_" because the penalised tests get an object of
// their own; the prefix is used for the lookup in `holm`.
Json TestsJson(const ErrorTests& t, const InputFigures& units, const std::optional<BootstrapOptions>& intervals,
               const std::map<std::string, double>& holm, const std::string& prefix) {
    Json tests = Json::object();
    const auto add = [&](const std::string& name, const std::optional<TestResult>& test, const char* statistic) {
        tests[name] = TestJson(test);
        // Cutting the last two characters takes off "_p", so "ks_p" gives "ks_d" and "ks_exact".
        // Every name passed to `add` has to end that way.
        tests[std::string(name, 0, name.size() - 2) + "_" + statistic] = test ? Json(test->statistic) : Json(nullptr);
        tests[std::string(name, 0, name.size() - 2) + "_exact"] = test ? Json(test->exact) : Json(nullptr);
        if (const auto adjusted = holm.find(prefix + name); adjusted != holm.end()) tests[name + "_holm"] = adjusted->second;
    };
    add("wilcoxon_p", t.wilcoxon, "statistic");
    add("sign_p", t.sign, "statistic");
    tests["better_share"] = Optional(t.betterShare);
    // FigureJson writes null when there is no median difference.
    tests["median_difference"] =
        FigureJson(units.Shown({FigureKind::Median}, t.medianDifference, t.medianInterval), intervals);
    tests["rank_biserial"] = Optional(t.rankBiserial);
    add("mannwhitney_p", t.mannWhitney, "u");
    add("ks_p", t.kolmogorovSmirnov, "d");
    return tests;
}

}  // namespace

std::string CompareJson(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                        const PlotOptions& options, const Scale& scale) {
    Json list = Json::array();
    for (const Comparison& c : comparisons) {
        const InputFigures& other = figures[c.other];
        Json values = Json::object();
        // Walks all the comparison's figures by index, whatever --stats asked for, so no lookup by
        // name is needed.
        for (std::size_t i = 0; i < c.figures.size(); ++i) {
            const FigureRow row = RowOf(c, figures, i);
            // The runs' own values are passed without interval options, so that "ci" appears only
            // in the difference.
            values[FigureName(c.figures[i])] = Json{{"baseline", FigureJson(row.baseline, std::nullopt)},
                                                    {"other", FigureJson(row.other, std::nullopt)},
                                                    {"difference", FigureJson(row.difference, options.intervals)}};
        }
        list.push_back(Json{{"other", other.Input().label},
                            {"rows", options.unpaired ? Json(nullptr) : Json(c.rows)},
                            {"figures", values},
                            {"tests", TestsJson(c.errors, other, options.intervals, c.holm, "")},
                            {"penalised_tests", c.penalised ? TestsJson(*c.penalised, other, options.intervals, c.holm, "pen_")
                                                            : Json(nullptr)}});
    }
    // The baseline's label is taken from the first input, so `figures` must not be empty, even
    // with no comparisons.
    const Json document{{"baseline", figures.front().Input().label},
                        {"paired", !options.unpaired},
                        {"percentile_method", MethodName(options.method)},
                        {"pixels_per_metre", scale.Has() ? Json(scale.PixelsPerMetre()) : Json(nullptr)},
                        {"comparisons", list},
                        {"provenance", ProvenanceJson(options)}};
    // Labels can hold bytes that are not valid UTF-8. The replace handler writes a substitute
    // character for them, where the default one would throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The header is made from the first comparison, while each row walks its own figures, so all
// comparisons must hold the same figures in the same order. The p-values are matched by name
// instead, and one that a comparison lacks leaves its field empty.
std::string CompareCsv(const std::vector<Comparison>& comparisons, const std::vector<InputFigures>& figures,
                       const PlotOptions& options, const Scale& scale) {
    const bool intervals = options.intervals.has_value();
    std::string csv = "baseline,other,unit,rows";
    std::vector<std::string> pNames;
    if (!comparisons.empty()) {
        for (const Figure& figure : comparisons.front().figures) {
            // The row loop below skips this kind as well; the two must agree, or the values move
            // out from under their headings.
            if (figure.kind == FigureKind::Rows) continue;
            const std::string name = FigureName(figure) + "_diff";
            csv += "," + name + (intervals ? "," + name + "_lo," + name + "_hi" : "");
        }
        for (const auto& [name, p] : PValues(comparisons.front())) pNames.push_back(name);
        for (const std::string& name : pNames) csv += "," + name;
    }
    csv += "\n";
    for (const Comparison& c : comparisons) {
        csv += CsvField(figures[c.baseline].Input().label) + "," + CsvField(figures[c.other].Input().label) +
               (scale.Has() ? ",m," : ",px,") + (options.unpaired ? "" : std::to_string(c.rows));
        for (std::size_t i = 0; i < c.figures.size(); ++i) {
            if (c.figures[i].kind == FigureKind::Rows) continue;
            const FigureValue d = RowOf(c, figures, i).difference;
            // Only distances follow the scale. Other figures keep their plain value, whatever the
            // row's unit column says.
            const bool metres = d.distance && scale.Has();
            const std::optional<double> value = metres ? d.metres : d.value;
            const std::optional<Interval> in = metres ? d.intervalMetres : d.interval;
            csv += "," + (value ? ExactNumber(*value) : "");
            // Without an interval two empty fields hold the places of the _lo and _hi columns.
            if (intervals) csv += in ? "," + ExactNumber(in->lo) + "," + ExactNumber(in->hi) : ",,";
        }
        const auto found = PValues(c);
        for (const std::string& name : pNames) {
            const auto it = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == name; });
            csv += "," + (it == found.end() ? std::string() : ExactNumber(it->second));
        }
        csv += "\n";
    }
    return csv;
}
