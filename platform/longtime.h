// The long time format of the user's regional settings, as the log writes it.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QTime>

namespace platform {

struct LongTimeSettings
{
    bool leadingZeroHours = true;
    QChar separator = QLatin1Char(':');
    bool twelveHourClock = false;
    QString amDesignator;
    QString pmDesignator;

    static LongTimeSettings fromLocale(const QLocale &locale);
};

// Hours, separator, minutes, separator, seconds; on a 12-hour clock followed
// by a space and the morning or afternoon designator.
QString FormatLongTime(const QTime &time, const LongTimeSettings &settings);

// The settings of the user's locale, read once and again after ReloadLongTimeSettings.
const LongTimeSettings &CurrentLongTimeSettings();
void ReloadLongTimeSettings();

} // namespace platform
