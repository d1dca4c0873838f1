// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatsPage.h"

#include "Cp1251Codec.h"
#include "StatsOutput.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tirvald::tool {

namespace {

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Coordinates in SVG user units, to one decimal: exact enough for a screen, and short.
QString At(double value) {
    return QString::number(value, 'f', 1);
}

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

constexpr char kTopColour[] = "#2a6bb0";
constexpr char kBottomColour[] = "#e0a030";

// Bins of the total scores: one per whole score when the range is small, else twenty of equal width.
struct Histogram {
    double low = 0;
    double width = 1;
    std::vector<int> counts;
};

Histogram BinTotals(const std::vector<double>& totals) {
    Histogram histogram;
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    histogram.low = *low;
    const bool whole = std::all_of(totals.begin(), totals.end(), [](double t) { return t == std::floor(t); });
    const double range = *high - *low;
    if (whole && range <= 40) {
        histogram.low -= 0.5;
        histogram.width = 1;
        histogram.counts.assign(static_cast<std::size_t>(range) + 1, 0);
    } else {
        histogram.counts.assign(20, 0);
        histogram.width = range > 0 ? range / 20 : 1;
    }
    for (const double total : totals) {
        const auto bin = static_cast<std::size_t>((total - histogram.low) / histogram.width);
        ++histogram.counts[std::min(bin, histogram.counts.size() - 1)];
    }
    return histogram;
}

QString HistogramChart(const std::vector<double>& totals) {
    if (totals.empty()) {
        return {};
    }
    const Histogram histogram = BinTotals(totals);
    constexpr double kWidth = 640, kHeight = 240, kLeft = 40, kBottom = 30, kTop = 10;
    const double plotWidth = kWidth - kLeft - 10;
    const double plotHeight = kHeight - kBottom - kTop;
    const int most = *std::max_element(histogram.counts.begin(), histogram.counts.end());
    const double barWidth = plotWidth / static_cast<double>(histogram.counts.size());
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"histogram-title\">"
                                 "<title id=\"histogram-title\">Distribution of the total scores</title>\n")
                      .arg(kWidth)
                      .arg(kHeight);
    svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#444\"/>"
                          "<line x1=\"%1\" y1=\"%4\" x2=\"%1\" y2=\"%2\" stroke=\"#444\"/>\n")
               .arg(kLeft)
               .arg(kTop + plotHeight)
               .arg(kLeft + plotWidth)
               .arg(kTop);
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>"
                          "<text x=\"%1\" y=\"%4\" text-anchor=\"end\">0</text>\n")
               .arg(kLeft - 4)
               .arg(kTop + 10)
               .arg(most)
               .arg(kTop + plotHeight);
    for (std::size_t k = 0; k < histogram.counts.size(); ++k) {
        const double height = plotHeight * histogram.counts[k] / most;
        const double from = histogram.low + histogram.width * static_cast<double>(k);
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\">"
                              "<title>%6 to %7: %8</title></rect>\n")
                   .arg(At(kLeft + barWidth * static_cast<double>(k) + 1), At(kTop + plotHeight - height),
                        At(std::max(barWidth - 2, 1.0)), At(height), QLatin1String(kTopColour),
                        QString::number(from, 'g', 4), QString::number(from + histogram.width, 'g', 4))
                   .arg(histogram.counts[k]);
    }
    // Score labels under the first, middle and last bins.
    for (const std::size_t k : {std::size_t{0}, histogram.counts.size() / 2, histogram.counts.size() - 1}) {
        const double centre = histogram.low + histogram.width * (static_cast<double>(k) + 0.5);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(At(kLeft + barWidth * (static_cast<double>(k) + 0.5)), At(kHeight - 12),
                        QString::number(centre, 'g', 4));
    }
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">total score</text></svg>\n")
               .arg(At(kLeft + plotWidth / 2), At(kHeight - 1));
    return svg;
}

QString ScatterChart(const std::vector<QuestionFigures>& questions) {
    constexpr double kSize = 420, kLeft = 50, kTop = 10, kPlot = 340;
    // Facility 0..100 across, discrimination -100..100 up.
    auto x = [&](double facility) { return kLeft + kPlot * facility / 100; };
    auto y = [&](double discrimination) { return kTop + kPlot * (100 - discrimination) / 200; };
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-labelledby=\"scatter-title\">"
                                 "<title id=\"scatter-title\">Facility against discrimination, one point per "
                                 "question code; the shaded band is facility 30 to 70 with discrimination 30 or "
                                 "more</title>\n")
                      .arg(kSize + 20)
                      .arg(kSize + 20);
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#dff2df\"/>"
                          "<text x=\"%5\" y=\"%6\" text-anchor=\"middle\" fill=\"#2d6a2d\">good</text>\n")
               .arg(At(x(30)), At(y(100)), At(x(70) - x(30)), At(y(30) - y(100)), At(x(50)), At(y(100) + 16));
    svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"none\" stroke=\"#444\"/>"
                          "<line x1=\"%1\" y1=\"%4\" x2=\"%5\" y2=\"%4\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n")
               .arg(kLeft)
               .arg(kTop)
               .arg(kPlot)
               .arg(At(y(0)))
               .arg(kLeft + kPlot);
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
    svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">facility</text>"
                          "<text x=\"12\" y=\"%3\" text-anchor=\"middle\" transform=\"rotate(-90 12 %3)\">"
                          "discrimination</text>\n")
               .arg(At(x(50)), At(kSize - 2), At(y(0)));
    // A label goes beside its point where it covers no other label; a point whose label finds no
    // free place is listed under the chart instead, so that no two labels ever overlap.
    struct Box {
        double left, top, right, bottom;
        bool Overlaps(const Box& other) const {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
    };
    std::vector<Box> placed;
    QStringList unlabelled;
    for (const QuestionFigures& question : questions) {
        if (!question.facility || !question.discrimination) {
            continue;
        }
        const double px = x(std::clamp(*question.facility, 0.0, 100.0));
        const double py = y(std::clamp(*question.discrimination, -100.0, 100.0));
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"%3\"><title>code %4: facility %5, "
                              "discrimination %6</title></circle>\n")
                   .arg(At(px), At(py), QLatin1String(kTopColour))
                   .arg(question.code)
                   .arg(ShownFigure(question.facility), ShownFigure(question.discrimination));
        const QString label = QString::number(question.code);
        const double width = 7.0 * static_cast<double>(label.size());
        constexpr double kHeight = 12;
        bool labelled = false;
        for (const auto& [dx, dy] : {std::pair{6.0, -4.0}, {6.0, 14.0}, {-6.0 - width, -4.0}, {-6.0 - width, 14.0}}) {
            const Box box{px + dx, py + dy - kHeight + 2, px + dx + width, py + dy + 2};
            if (std::none_of(placed.begin(), placed.end(), [&box](const Box& other) { return box.Overlaps(other); })) {
                placed.push_back(box);
                svg += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>\n").arg(At(px + dx), At(py + dy), label);
                labelled = true;
                break;
            }
        }
        if (!labelled) {
            unlabelled.append(QStringLiteral("%1 (%2, %3)")
                                  .arg(label, ShownFigure(question.facility), ShownFigure(question.discrimination)));
        }
    }
    if (!unlabelled.isEmpty()) {
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"10\">Not labelled, too close to others: %3</text>\n")
                   .arg(kLeft)
                   .arg(At(kSize + 14))
                   .arg(Escaped(unlabelled.join(QStringLiteral(", "))));
    }
    return svg + QStringLiteral("</svg>\n");
}

// A bar per answer for the top group and one for the bottom group, 0..100 % across.
QString OptionBars(const QuestionFigures& question) {
    constexpr double kLabel = 60, kPlot = 360, kRow = 30;
    const double height = kRow * static_cast<double>(question.options.size()) + 24;
    QString svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" role=\"img\" aria-label=\"Answers to question %3 "
                                 "chosen by the top and the bottom group\">\n")
                      .arg(kLabel + kPlot + 60)
                      .arg(height)
                      .arg(question.code);
    for (std::size_t k = 0; k < question.options.size(); ++k) {
        const OptionFigures& option = question.options[k];
        const double top = kRow * static_cast<double>(k);
        svg += QStringLiteral("<text x=\"0\" y=\"%1\">%2%3</text>\n")
                   .arg(At(top + 17))
                   .arg(k + 1)
                   .arg(option.correct ? QStringLiteral(" ✓ right") : QString());
        int row = 0;
        for (const auto& [share, colour, group] :
             {std::tuple{option.upper, kTopColour, "top"}, std::tuple{option.lower, kBottomColour, "bottom"}}) {
            const double width = share ? kPlot * *share / 100 : 0;
            const double barTop = top + 3 + 12 * row++;
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"11\" fill=\"%4\"><title>%5 group: "
                                  "%6%</title></rect><text x=\"%7\" y=\"%8\" font-size=\"10\">%6%</text>\n")
                       .arg(At(kLabel), At(barTop), At(width), QLatin1String(colour), QLatin1String(group),
                            ShownFigure(share, 0), At(kLabel + width + 4), At(barTop + 10));
        }
    }
    svg += QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\" stroke=\"#444\"/></svg>\n")
               .arg(kLabel)
               .arg(At(height - 24));
    return svg;
}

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
        items += QStringLiteral("<li><a href=\"#q%1\">Question %1</a>: %2</li>\n")
                     .arg(question.code)
                     .arg(reasons.join(QStringLiteral("; ")));
    }
    if (items.isEmpty()) {
        return QStringLiteral("<h2>Questions that need attention</h2>\n<p class=\"none\">None: every question has a "
                              "facility between %1 and %2, a discrimination of %3 or more, and no wrong answer that "
                              "drew the top group more than the bottom group.</p>\n")
            .arg(kTooHardFacility)
            .arg(kTooEasyFacility)
            .arg(kLowDiscrimination);
    }
    return QStringLiteral("<h2>Questions that need attention</h2>\n<div class=\"attention\"><ul>\n%1</ul></div>\n")
        .arg(items);
}

QString TestSection(const ItemAnalysis& analysis) {
    QString rows = QStringLiteral("<tr><th class=\"text\">Reports</th><td>%1</td></tr>\n").arg(analysis.test.attempts);
    for (const TestRow& row : kTestRows) {
        rows += QStringLiteral("<tr><th class=\"text\">%1</th><td>%2</td></tr>\n")
                    .arg(Escaped(QLatin1String(row.label)), ShownFigure(analysis.test.*row.figure, 2));
    }
    return QStringLiteral("<h2>The test</h2>\n<table>\n%1</table>\n<h3>Distribution of the total scores</h3>\n%2")
        .arg(rows, HistogramChart(analysis.totals));
}

QString QuestionsTable(const std::vector<QuestionFigures>& questions) {
    QString table = QStringLiteral(
        "<table>\n<tr><th>code</th><th class=\"text\">question</th><th>points</th><th>attempts</th><th>answered</th>");
    for (const QuestionColumn& column : kQuestionColumns) {
        table += QStringLiteral("<th>%1</th>")
                     .arg(QString(QLatin1String(column.name)).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    table += QStringLiteral("</tr>\n");
    for (const QuestionFigures& question : questions) {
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
    for (std::size_t k = 0; k < question.options.size(); ++k) {
        const OptionFigures& option = question.options[k];
        rows += QStringLiteral("<tr><td>%1</td><td class=\"text\">%2</td><td class=\"text\">%3</td><td>%4</td>"
                               "<td>%5</td><td>%6</td></tr>\n")
                    .arg(k + 1)
                    .arg(Escaped(DecodeCp1251(option.text)), option.correct ? QStringLiteral("right") : QString(),
                         ShownFigure(option.chosen, 0), ShownFigure(option.upper, 0), ShownFigure(option.lower, 0));
    }
    return QStringLiteral("<h3 id=\"q%1\">Question %1</h3>\n<p class=\"question\">%8</p>\n<p>Facility %2, "
                          "discrimination %3, answered by %4 of %5.</p>\n<table>\n<tr><th>#</th><th "
                          "class=\"text\">answer</th><th class=\"text\"></th>"
                          "<th>chosen %</th><th>top group %</th><th>bottom group %</th></tr>\n%6</table>\n%7")
        .arg(question.code)
        .arg(ShownFigure(question.facility), ShownFigure(question.discrimination))
        .arg(question.answered)
        .arg(question.attempts)
        .arg(rows, question.options.empty() ? QString() : OptionBars(question), Escaped(DecodeCp1251(question.text)));
}

} // namespace

QByteArray StatsHtml(const ItemAnalysis& analysis) {
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Item analysis</title>\n<style>%1</style>\n</head>\n<body>\n"
                                  "<h1>Item analysis of %2 reports</h1>\n")
                       .arg(QLatin1String(kStyle))
                       .arg(analysis.test.attempts);
    if (const QString caution = Caution(analysis); !caution.isEmpty()) {
        page += QStringLiteral("<p class=\"caution\">%1</p>\n").arg(Escaped(caution));
    }
    page += AttentionSection(analysis.questions);
    page += TestSection(analysis);
    page += QStringLiteral("<h2>Questions</h2>\n<h3>Facility against discrimination</h3>\n") +
            ScatterChart(analysis.questions) + QuestionsTable(analysis.questions);
    page += QStringLiteral("<h2>Answers by question</h2>\n<p class=\"key\">Share of each group that chose the "
                           "answer:<span style=\"background:%1\"></span>top %2 %<span style=\"background:%3\"></span>"
                           "bottom %2 % by total score</p>\n")
                .arg(QLatin1String(kTopColour), QStringLiteral("27"), QLatin1String(kBottomColour));
    for (const QuestionFigures& question : analysis.questions) {
        page += QuestionSection(question);
    }
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

} // namespace tirvald::tool
