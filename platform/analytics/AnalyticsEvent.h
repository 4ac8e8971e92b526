#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

// Parameter names to text values; events carry nothing else.
using AnalyticsParameters = QMap<QString, QString>;

struct AnalyticsEvent
{
    QString name;
    AnalyticsParameters parameters;
    QDateTime time; // when it was logged, from the program's clock

    friend bool operator==(const AnalyticsEvent &a, const AnalyticsEvent &b)
    {
        return a.name == b.name && a.parameters == b.parameters && a.time == b.time;
    }
};
