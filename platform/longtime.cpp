#include "longtime.h"


namespace platform {

LongTimeSettings LongTimeSettings::fromLocale(const QLocale &locale)
{
    LongTimeSettings s;
    const QString format = locale.timeFormat(QLocale::LongFormat);
    // The hour field comes first in every locale Qt knows except a few that
    // put the designator before it; look for it wherever it stands.
    qsizetype h = 0;
    while (h < format.size() && format.at(h).toLower() != QLatin1Char('h'))
        ++h;
    if (h == format.size())
        h = -1;
    if (h >= 0) {
        qsizetype end = h;
        while (end < format.size() && format.at(end).toLower() == QLatin1Char('h'))
            ++end;
        s.leadingZeroHours = end - h >= 2;
        // The separator is the first character after the hours that is not a
        // quote; quoted separators ("'h'") are rare and taken as they stand.
        for (qsizetype i = end; i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (c == QLatin1Char('\''))
                continue;
            if (!c.isLetterOrNumber()) {
                s.separator = c;
                break;
            }
            if (c == QLatin1Char('m'))
                break;
        }
    }
    s.twelveHourClock = format.contains(QLatin1Char('a'), Qt::CaseInsensitive)
        && !format.contains(QLatin1Char('H'));
    s.amDesignator = locale.amText();
    s.pmDesignator = locale.pmText();
    return s;
}

QString FormatLongTime(const QTime &time, const LongTimeSettings &s)
{
    int hours = time.hour();
    if (s.twelveHourClock) {
        hours %= 12;
        if (hours == 0)
            hours = 12;
    }
    QString text = s.leadingZeroHours ? QStringLiteral("%1").arg(hours, 2, 10, QLatin1Char('0'))
                                      : QString::number(hours);
    text += s.separator;
    text += QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
    text += s.separator;
    text += QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
    if (s.twelveHourClock) {
        text += QLatin1Char(' ');
        text += time.hour() < 12 ? s.amDesignator : s.pmDesignator;
    }
    return text;
}

namespace {
LongTimeSettings &cached()
{
    static LongTimeSettings settings = LongTimeSettings::fromLocale(QLocale::system());
    return settings;
}
} // namespace

const LongTimeSettings &CurrentLongTimeSettings()
{
    return cached();
}

void ReloadLongTimeSettings()
{
    cached() = LongTimeSettings::fromLocale(QLocale::system());
}

} // namespace platform
