// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatsPage.h"

#include "Cp1251Codec.h"
#include "StatsOutput.h"

#include <QStringList>

#include "i18n/TeacherLanguage.h"

#include <algorithm>
#include <cmath>

namespace tirvald::tool {

namespace {

QString Escaped(const QString& text) {
    // Every text from a translation or a report goes through this before it enters the page, so
    // characters such as < and & in a question cannot break the markup.
    return text.toHtmlEscaped();
}

// Coordinates in SVG user units, to one decimal: exact enough for a screen, and short.
QString At(double value) {
    // QString::number ignores the teacher's locale, so SVG coordinates always use a point and
    // never a decimal comma; 123.456 becomes "123.5".
    return QString::number(value, 'f', 1);
}

// Inlined into the page's style element; the sections below use the classes text, attention, none
// and key.
constexpr char kStyle[] = R"(
body { font-family: sans-serif; margin: 2em auto; max-width: 60em; padding: 0 1em; color: #222; }
h1, h2, h3 { font-weight: 600; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; text-align: right; }
th { background: #eee; }
td.text, th.text { text-align: left; }
.attention { background: #fff4e0; border-left: 0.4em solid #e08a00; padding: 0.5em 1em; }
.none { color: #555; }
svg { display: block; margin: 0.5em 0 1.5em; }
svg text { font-family: sans-serif; font-size: 12px; fill: #222; }
.key span { display: inline-block; width: 1em; height: 0.8em; margin: 0 0.3em 0 1em; }
)";

// Words said in more than one place of the page.
constexpr const char* kDistributionTitle = QT_TRANSLATE_NOOP("Stats", "Distribution of the total scores");
// These are only marked for extraction; StatsWords translates each one where it is used, in the
// context "Stats".
constexpr const char* kFacilityWord = QT_TRANSLATE_NOOP("Stats", "facility");
constexpr const char* kDiscriminationWord = QT_TRANSLATE_NOOP("Stats", "discrimination");
constexpr const char* kRightWord = QT_TRANSLATE_NOOP("Stats", "right");
constexpr const char* kQuestionNumbered = QT_TRANSLATE_NOOP("Stats", "Question %1");
constexpr const char* kAttentionTitle = QT_TRANSLATE_NOOP("Stats", "Questions that need attention");
constexpr const char* kCodeWord = QT_TRANSLATE_NOOP("Stats", "code");
constexpr const char* kPointsWord = QT_TRANSLATE_NOOP("Stats", "points");
constexpr const char* kAttemptsWord = QT_TRANSLATE_NOOP("Stats", "attempts");
constexpr const char* kAnsweredWord = QT_TRANSLATE_NOOP("Stats", "answered");

// The top colour also fills the histogram bars and the scatter points; the bottom colour is used
// only for the bottom group's answer bars.
constexpr char kTopColour[] = "#2a6bb0";
constexpr char kBottomColour[] = "#e0a030";

// Bins of the total scores: one per whole score when the range is small, else twenty of equal width.
struct Histogram {
    // low is the lower edge of bin 0 and width the width of one bin, so bin k runs from low + k ×
    // width to the next edge.
    double low = 0;
    double width = 1;
    std::vector<int> counts;
};

// totals must not be empty, since the results of minmax_element are dereferenced; HistogramChart
// checks this before calling.
Histogram BinTotals(const std::vector<double>& totals) {
    Histogram histogram;
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    histogram.low = *low;
    const bool whole = std::all_of(totals.begin(), totals.end(), [](double t) { return t == std::floor(t); });
    const double range = *high - *low;
    // For whole totals 3, 5, 5, 7 the range is 4, so low becomes 2.5 and 5 bins of width 1 are
    // each centred on a score; 7 lands at (7 − 2.5) / 1 = 4.5, which is bin 4.
    if (whole && range <= 40) {
        histogram.low -= 0.5;
        histogram.width = 1;
        histogram.counts.assign(static_cast<std::size_t>(range) + 1, 0);
    } else {
        histogram.counts.assign(20, 0);
        // Otherwise 20 bins split the range; totals 0.5 and 10.5 give a width of 0.5, and a range
        // of 0 takes a width of 1, so every total lands in bin 0 with no division by zero.
        histogram.width = range > 0 ? range / 20 : 1;
    }
    for (const double total : totals) {
        const auto bin = static_cast<std::size_t>((total - histogram.low) / histogram.width);
        // In the twenty-bin case the highest total sits exactly on the upper edge: 10.5 gives
        // (10.5 − 0.5) / 0.5 = 20, and the min puts it in the last bin, 19.
        ++histogram.counts[std::min(bin, histogram.counts.size() - 1)];
    }
    return histogram;
}

// Empty totals give no chart, only the heading that TestSection writes around it.
QString HistogramChart(const std::vector<double>& totals) {
    if (totals.empty()) {
        return {};
    }
    const Histogram histogram = BinTotals(totals);
    // The plot area is 590 by 200 units: 40 on the left for the count labels, 10 on the right, 30
    // below for the score labels and 10 above.
    constexpr double kWidth = 640, kHeight = 240, kLeft = 40, kBottom = 30, kTop = 10;
    const double plotWidth = kWidth - kLeft - 10;
    const double plotHeight = kHeight - kBottom - kTop;
    // At least one bin holds a total, so most is 1 or more and the bar heights below never divide
    // by zero.
    const int most = *std::max_element(histogram.counts.begin(), histogram.counts.end());
    // For example, 5 bins give bars 118 units wide.
    const double barWidth = plotWidth / static_cast<double>(histogram.counts.size());
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"histogram-title\">"
                                 "<title id=\"histogram-title\">%3</title>\n")
                      .arg(kWidth)
                      .arg(kHeight)
                      .arg(Escaped(StatsWords(kDistributionTitle)));
    // The x axis runs along the bottom edge of the plot and the y axis up its left edge.
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#444\"/>"
                          "<line x1=\"%1\" y1=\"%4\" x2=\"%1\" y2=\"%2\" stroke=\"#444\"/>\n")
               .arg(kLeft)
               .arg(kTop + plotHeight)
               .arg(kLeft + plotWidth)
               .arg(kTop);
    // The y axis is labelled only at its ends: most at the top and 0 at the bottom.
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>"
                          "<text x=\"%1\" y=\"%4\" text-anchor=\"end\">0</text>\n")
               .arg(kLeft - 4)
               .arg(kTop + 10)
               .arg(most)
               .arg(kTop + plotHeight);
    for (std::size_t k = 0; k < histogram.counts.size(); ++k) {
        // Heights are scaled so that the tallest bin fills the plot: with most 4, a bin of 2 is
        // 100 units high and its top sits at 110.
        const double height = plotHeight * histogram.counts[k] / most;
        const double from = histogram.low + histogram.width * static_cast<double>(k);
        // Each bar is inset by 1 unit and drawn 2 units narrower than its slot, leaving a gap
        // between neighbours, but never less than 1 unit wide; its tooltip gives the bin's edges
        // to 4 significant digits in the teacher's locale, followed by its count.
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\">"
                              "<title>%6</title></rect>\n")
                   .arg(At(kLeft + barWidth * static_cast<double>(k) + 1), At(kTop + plotHeight - height),
                        At(std::max(barWidth - 2, 1.0)), At(height), QLatin1String(kTopColour),
                        Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "%1 to %2: %3"))
                                    .arg(FigureLocale().toString(from, 'g', 4),
                                         FigureLocale().toString(from + histogram.width, 'g', 4))
                                    .arg(histogram.counts[k])));
    }
    // Score labels under the first, middle and last bins.
    for (const std::size_t k : {std::size_t{0}, histogram.counts.size() / 2, histogram.counts.size() - 1}) {
        // For whole-score bins the centre of a bin is the score itself: low 2.5 and k 0 give 3.
        const double centre = histogram.low + histogram.width * (static_cast<double>(k) + 0.5);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(At(kLeft + barWidth * (static_cast<double>(k) + 0.5)), At(kHeight - 12),
                        FigureLocale().toString(centre, 'g', 4));
    }
    // The axis caption is centred under the plot, near the bottom of the picture.
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text></svg>\n")
               .arg(At(kLeft + plotWidth / 2), At(kHeight - 1),
                    Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "total score"))));
    return svg;
}

// Plots each question as a point in a 340-unit square, shades the band of good questions and
// labels the points by code without overlaps.
QString ScatterChart(const std::vector<QuestionFigures>& questions) {
    constexpr double kSize = 420, kLeft = 50, kTop = 10, kPlot = 340;
    // Facility 0..100 across, discrimination -100..100 up.
    auto x = [&](double facility) { return kLeft + kPlot * facility / 100; };
    // Discrimination 100 is at the top: y(100) is 10, y(0) is 180 and y(-100) is 350, while x(50)
    // is 220.
    auto y = [&](double discrimination) { return kTop + kPlot * (100 - discrimination) / 200; };
    // The picture is 440 units square, 20 more than kSize, which leaves room for the line of
    // unlabelled points at y 434.
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"scatter-title\">"
                                 "<title id=\"scatter-title\">%3</title>\n")
                      .arg(kSize + 20)
                      .arg(kSize + 20)
                      .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Facility against discrimination, one point "
                                                                         "per question code; the shaded band is "
                                                                         "facility 30 to 70 with discrimination 30 or "
                                                                         "more"))));
    // The band spans from x(30) = 152 to x(70) = 288 across and from y(100) = 10 down to y(30) =
    // 129, with "good" written near its top centre.
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#dff2df\"/>"
                          "<text x=\"%5\" y=\"%6\" text-anchor=\"middle\" fill=\"#2d6a2d\">%7</text>\n")
               .arg(At(x(30)), At(y(100)), At(x(70) - x(30)), At(y(30) - y(100)), At(x(50)), At(y(100) + 16),
                    Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "good"))));
    // Draws a frame around the plot and a dashed line at discrimination 0.
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"none\" stroke=\"#444\"/>"
                          "<line x1=\"%1\" y1=\"%4\" x2=\"%5\" y2=\"%4\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n")
               .arg(kLeft)
               .arg(kTop)
               .arg(kPlot)
               .arg(At(y(0)))
               .arg(kLeft + kPlot);
    // Ticks mark the ends of the frame and the edges of the band: facility 30 and 70 along the
    // bottom, and discrimination 30 on the left side.
    for (const int tick : {0, 30, 70, 100}) {
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(At(x(tick)), At(kTop + kPlot + 16))
                   .arg(tick);
    }
    for (const int tick : {-100, 0, 30, 100}) {
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>\n")
                   .arg(At(kLeft - 4), At(y(tick) + 4))
                   .arg(tick);
    }
    // The vertical caption is rotated a quarter turn about its own anchor, at x 12 and level with
    // discrimination 0.
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%4</text>"
                          "<text x=\"12\" y=\"%3\" text-anchor=\"middle\" transform=\"rotate(-90 12 %3)\">"
                          "%5</text>\n")
               .arg(At(x(50)), At(kSize - 2), At(y(0)), Escaped(StatsWords(kFacilityWord)),
                    Escaped(StatsWords(kDiscriminationWord)));
    // A label goes beside its point where it covers no other label; a point whose label finds no
    // free place is listed under the chart instead, so that no two labels ever overlap.
    struct Box {
        // Overlaps uses strict comparisons, so boxes that only share an edge do not count as
        // overlapping.
        double left, top, right, bottom;
        bool Overlaps(const Box& other) const {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
    };
    std::vector<Box> placed;
    QStringList unlabelled;
    for (const QuestionFigures& question : questions) {
        // A question that lacks either figure gets no point, no label and no entry in the list
        // below the chart.
        if (!question.facility || !question.discrimination) {
            continue;
        }
        // Figures outside the axes are clamped onto the frame, while the tooltip still shows their
        // own values.
        const double px = x(std::clamp(*question.facility, 0.0, 100.0));
        const double py = y(std::clamp(*question.discrimination, -100.0, 100.0));
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"%3\"><title>%4</title></circle>\n")
                   .arg(At(px), At(py), QLatin1String(kTopColour),
                        Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "code %1: facility %2, discrimination %3"))
                                    .arg(question.code)
                                    .arg(ShownFigure(question.facility), ShownFigure(question.discrimination))));
        const QString label = QString::number(question.code);
        // The label width is estimated at 7 units per digit, so code 105 takes 21.
        const double width = 7.0 * static_cast<double>(label.size());
        constexpr double kHeight = 12;
        bool labelled = false;
        // The places are tried in this order: right above, right below, left above, left below;
        // the left places end the label 6 units before the point.
        for (const auto& [dx, dy] : {std::pair{6.0, -4.0}, {6.0, 14.0}, {-6.0 - width, -4.0}, {-6.0 - width, 14.0}}) {
            // The box runs from 10 units above the label's baseline to 2 units below it; for the
            // first place that is py − 14 to py − 2.
            const Box box{px + dx, py + dy - kHeight + 2, px + dx + width, py + dy + 2};
            // Only labels already placed are checked, not the circles, so a label may cover
            // another question's point.
            if (std::none_of(placed.begin(), placed.end(), [&box](const Box& other) { return box.Overlaps(other); })) {
                placed.push_back(box);
                svg += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>\n").arg(At(px + dx), At(py + dy), label);
                labelled = true;
                break;
            }
        }
        if (!labelled) {
            // A point with no free place is listed by its code, with its facility and
            // discrimination.
            unlabelled.append(StatsWords(QT_TRANSLATE_NOOP("Stats", "%1 (%2, %3)"))
                                  .arg(label, ShownFigure(question.facility), ShownFigure(question.discrimination)));
        }
    }
    if (!unlabelled.isEmpty()) {
        // The list is one line of smaller text below the plot.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\">%3</text>\n")
                   .arg(kLeft)
                   .arg(At(kSize + 14))
                   .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Not labelled, too close to others: %1"))
                                    .arg(unlabelled.join(QStringLiteral(", ")))));
    }
    return svg + QStringLiteral("</svg>\n");
}

// A bar per answer for the top group and one for the bottom group, 0..100 % across.
QString OptionBars(const QuestionFigures& question) {
    // Each answer gets a 30-unit row holding its number and two bars, and 24 more units are added
    // below the last row.
    constexpr double kLabel = 60, kPlot = 360, kRow = 30;
    // For example, 4 answers make a picture 144 units high.
    const double height = kRow * static_cast<double>(question.options.size()) + 24;
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-label=\"%3\">\n")
                      .arg(kLabel + kPlot + 60)
                      .arg(height)
                      .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Answers to question %1 chosen by the top "
                                                                         "and the bottom group"))
                                       .arg(question.code)));
    for (std::size_t k = 0; k < question.options.size(); ++k) {
        const OptionFigures& option = question.options[k];
        const double top = kRow * static_cast<double>(k);
        // Answers are numbered from 1, and a correct one also gets a check mark and the translated
        // word.
        svg += QStringLiteral("<text x=\"0\" y=\"%1\">%2%3</text>\n")
                   .arg(At(top + 17))
                   .arg(k + 1)
                   .arg(option.correct ? QStringLiteral(" ✓ ") + Escaped(StatsWords(kRightWord)) : QString());
        int row = 0;
        // The top group's share is drawn first, in the top colour, and the bottom group's 12 units
        // lower, in the bottom colour; row counts 0 and then 1.
        for (const auto& [share, colour, group] :
             {std::tuple{option.upper, kTopColour, QT_TRANSLATE_NOOP("Stats", "top group: %1%")},
              std::tuple{option.lower, kBottomColour, QT_TRANSLATE_NOOP("Stats", "bottom group: %1%")}}) {
            // Shares are percentages, so a share of 50 draws a bar 180 units long; an undefined
            // share draws a bar of no width.
            const double width = share ? kPlot * *share / 100 : 0;
            const double barTop = top + 3 + 12 * row++;
            // The share, rounded to a whole percent, is written just after the end of the bar and
            // repeated in its tooltip.
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"11\" fill=\"%4\"><title>%5</title>"
                                  "</rect><text x=\"%6\" y=\"%7\" font-size=\"10\">%8%</text>\n")
                       .arg(At(kLabel), At(barTop), At(width), QLatin1String(colour),
                            Escaped(StatsWords(group).arg(ShownFigure(share, 0))), At(kLabel + width + 4),
                            At(barTop + 10), ShownFigure(share, 0));
        }
    }
    // The baseline runs at the left edge of the bars, from the top down to the end of the last
    // row.
    svg += QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\" stroke=\"#444\"/></svg>\n")
               .arg(kLabel)
               .arg(At(height - 24));
    return svg;
}

// Lists each question that has concerns as a link to its section, whose id is q followed by the
// code as set in QuestionSection, with its reasons joined by semicolons.
QString AttentionSection(const std::vector<QuestionFigures>& questions) {
    QString items;
    for (const QuestionFigures& question : questions) {
        const std::vector<Concern> concerns = FindConcerns(question);
        if (concerns.empty()) {
            continue;
        }
        QStringList reasons;
        for (const Concern& concern : concerns) {
            reasons.append(Escaped(ConcernText(question, concern)));
        }
        items +=
            QStringLiteral("<li><a href=\"#q%1\">%2</a>: %3</li>\n")
                .arg(question.code)
                .arg(Escaped(StatsWords(kQuestionNumbered).arg(question.code)), reasons.join(QStringLiteral("; ")));
    }
    // When no question has a concern, the heading stays and a sentence names the thresholds that
    // every question met.
    if (items.isEmpty()) {
        return QStringLiteral("<h2>%1</h2>\n<p class=\"none\">%2</p>\n")
            .arg(Escaped(StatsWords(kAttentionTitle)),
                 Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "None: every question has a facility between %1 and "
                                                               "%2, a discrimination of %3 or more, and no wrong "
                                                               "answer that drew the top group more than the bottom "
                                                               "group."))
                             .arg(kTooHardFacility)
                             .arg(kTooEasyFacility)
                             .arg(kLowDiscrimination)));
    }
    return QStringLiteral("<h2>%1</h2>\n<div class=\"attention\"><ul>\n%2</ul></div>\n")
        .arg(Escaped(StatsWords(kAttentionTitle)), items);
}

// Gives the test's table, the report count followed by each kTestRows figure at two decimals, and
// then the histogram, which is empty when there are no totals.
QString TestSection(const ItemAnalysis& analysis) {
    QString rows = QStringLiteral("<tr><th class=\"text\">%1</th><td>%2</td></tr>\n")
                       .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Reports"))))
                       .arg(analysis.test.attempts);
    for (const TestRow& row : kTestRows) {
        rows += QStringLiteral("<tr><th class=\"text\">%1</th><td>%2</td></tr>\n")
                    .arg(Escaped(StatsWords(row.label)), ShownFigure(analysis.test.*row.figure, 2));
    }
    return QStringLiteral("<h2>%1</h2>\n<table>\n%2</table>\n<h3>%3</h3>\n%4")
        .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "The test"))), rows, Escaped(StatsWords(kDistributionTitle)),
             HistogramChart(analysis.totals));
}

// The header must follow the cell order of each row below: code, question text, points, attempts,
// answered, then kQuestionColumns.
QString QuestionsTable(const std::vector<QuestionFigures>& questions) {
    QString table =
        QStringLiteral("<table>\n<tr><th>%1</th><th class=\"text\">%2</th><th>%3</th><th>%4</th><th>%5</th>")
            .arg(Escaped(StatsWords(kCodeWord)), Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "question"))),
                 Escaped(StatsWords(kPointsWord)), Escaped(StatsWords(kAttemptsWord)),
                 Escaped(StatsWords(kAnsweredWord)));
    for (const QuestionColumn& column : kQuestionColumns) {
        table += QStringLiteral("<th>%1</th>")
                     .arg(Escaped(StatsWords(column.label).replace(QLatin1Char('_'), QLatin1Char(' '))));
    }
    table += QStringLiteral("</tr>\n");
    for (const QuestionFigures& question : questions) {
        // Each single-argument arg fills the lowest-numbered marker left, so the code fills both
        // %1, points %2, attempts %3, answered %4, and the text %5, which the template places in
        // the second column.
        table += QStringLiteral("<tr><td><a href=\"#q%1\">%1</a></td><td class=\"text\">%5</td><td>%2</td><td>%3</td>"
                                "<td>%4</td>")
                     .arg(question.code)
                     .arg(question.points)
                     .arg(question.attempts)
                     .arg(question.answered)
                     .arg(Escaped(DecodeCp1251(question.text)));
        for (const QuestionColumn& column : kQuestionColumns) {
            table += QStringLiteral("<td>%1</td>").arg(ShownFigure(question.*column.figure));
        }
        table += QStringLiteral("</tr>\n");
    }
    return table + QStringLiteral("</table>\n");
}

QString QuestionSection(const QuestionFigures& question) {
    QString rows;
    // One row per answer: its number from 1, its decoded text, a "right" mark for a correct one,
    // and the chosen, top and bottom shares to whole percents.
    for (std::size_t k = 0; k < question.options.size(); ++k) {
        const OptionFigures& option = question.options[k];
        rows +=
            QStringLiteral("<tr><td>%1</td><td class=\"text\">%2</td><td class=\"text\">%3</td><td>%4</td>"
                           "<td>%5</td><td>%6</td></tr>\n")
                .arg(k + 1)
                .arg(Escaped(DecodeCp1251(option.text)), option.correct ? Escaped(StatsWords(kRightWord)) : QString(),
                     ShownFigure(option.chosen, 0), ShownFigure(option.upper, 0), ShownFigure(option.lower, 0));
    }
    const QString summary =
        StatsWords(QT_TRANSLATE_NOOP("Stats", "Facility %1, discrimination %2, answered by %3 of %4."))
            .arg(ShownFigure(question.facility), ShownFigure(question.discrimination))
            .arg(question.answered)
            .arg(question.attempts);
    // The id matches the links in the attention list and in the question table; the answer bars
    // follow the table only when the question has answers.
    return QStringLiteral("<h3 id=\"q%1\">%2</h3>\n<p class=\"question\">%3</p>\n<p>%4</p>\n<table>\n<tr><th>#</th><th "
                          "class=\"text\">%5</th><th class=\"text\"></th>"
                          "<th>%6</th><th>%7</th><th>%8</th></tr>\n%9</table>\n")
               .arg(question.code)
               .arg(Escaped(StatsWords(kQuestionNumbered).arg(question.code)), Escaped(DecodeCp1251(question.text)),
                    Escaped(summary), Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "answer"))),
                    Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "chosen %"))),
                    Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "top group %"))),
                    Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "bottom group %"))), rows) +
           (question.options.empty() ? QString() : OptionBars(question));
}

} // namespace

QByteArray StatsHtml(const ItemAnalysis& analysis) {
    // Only a Russian teacher locale marks the page as ru; any other locale is marked en.
    const bool russian = TeacherLocale().language() == QLocale::Russian;
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%2</title>\n<style>%3</style>\n</head>\n<body>\n"
                       "<h1>%4</h1>\n")
            .arg(
                russian ? QStringLiteral("ru") : QStringLiteral("en"),
                Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Item analysis"))), QLatin1String(kStyle),
                Escaped(
                    StatsWords(QT_TRANSLATE_NOOP("Stats", "Item analysis of %1 reports")).arg(analysis.test.attempts)));
    // The caution paragraph appears only when the reports are few.
    if (const QString caution = Caution(analysis); !caution.isEmpty()) {
        page += QStringLiteral("<p class=\"caution\">%1</p>\n").arg(Escaped(caution));
    }
    // The page runs in this order: the attention list, the test figures with the histogram, the
    // scatter chart with the question table, and then one section per question.
    page += AttentionSection(analysis.questions);
    page += TestSection(analysis);
    page += QStringLiteral("<h2>%1</h2>\n<h3>%2</h3>\n")
                .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Questions"))),
                     Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Facility against discrimination")))) +
            ScatterChart(analysis.questions) + QuestionsTable(analysis.questions);
    page += QStringLiteral("<h2>%1</h2>\n<p class=\"key\">%2<span style=\"background:%3\"></span>%4<span "
                           "style=\"background:%5\"></span>%6</p>\n")
                .arg(Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Answers by question"))),
                     Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "Share of each group that chose the answer:"))),
                     QLatin1String(kTopColour), Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "top %1 %")).arg(27)),
                     QLatin1String(kBottomColour),
                     Escaped(StatsWords(QT_TRANSLATE_NOOP("Stats", "bottom %1 % by total score")).arg(27)));
    for (const QuestionFigures& question : analysis.questions) {
        page += QuestionSection(question);
    }
    page += QStringLiteral("</body>\n</html>\n");
    // Encoded as UTF-8, as the page's meta charset declares.
    return page.toUtf8();
}

} // namespace tirvald::tool
