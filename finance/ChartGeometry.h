#pragma once

#include <QList>
#include <QString>

// Shapes of the finance charts as SVG path texts for Qt Quick Shapes. The
// pages bind them; the geometry lives here so it can be checked without a
// window.
class ChartGeometry
{
public:
    struct Sector
    {
        double value = 0;
        QString path; // empty when the sector is too thin to draw
    };

    // A donut split into sectors in proportion to `values`, starting at the
    // top and running clockwise, centred in a square of `size`. The inner
    // radius is `innerRatio` of the outer one; neighbouring sectors stand
    // `inset` apart and their corners are rounded with `cornerRadius`. A
    // single sector is the whole ring. Values that are not finite or not
    // above 0 take no part of the turn.
    [[nodiscard]] static QList<Sector> donut(const QList<double> &values, double size, double innerRatio = 0.55,
                                             double inset = 2, double cornerRadius = 4);

    // Round axis values from 0 that cover `maxValue` in about `targetCount`
    // steps of 1, 2, 2.5 or 5 times a power of ten; {0} when there is
    // nothing to show.
    [[nodiscard]] static QList<double> axisTicks(double maxValue, int targetCount = 4);

    // Bars of one series in a chart of `width` × `height`: each value has a
    // band of width / count; the series' bar is `barRatio` of a band wide and
    // stands at position `series` of `seriesCount` bars centred in the band.
    // Heights are value / axisMax of the height; empty bars draw nothing.
    [[nodiscard]] static QString bars(const QList<double> &values, double axisMax, double width, double height,
                                      int series, int seriesCount, double barRatio = 0.35);
};
