// A sound module for the tests (trimbola-recording-sound.so): loaded by the
// program as the real one is (platform::SetSoundModulePath), it plays
// nothing and records every call it receives, with the moment it came, for
// the test that runs in the same process to read:
//
//   QStringList calls;        // "Open", "Play jingle", "Say task_colour",
//   QList<qint64> moments;    // "StopSaying", "StopAll", "Close"
//   recordedSoundCalls(&calls, &moments);  // moments in steady-clock ms
//   forgetRecordedSoundCalls();
//
// The calls come on the program's sound thread; the record is guarded.
#include "soundmodule.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <array>
#include <chrono>

namespace {

QMutex recordMutex;
QStringList recordedCalls;
QList<qint64> recordedMoments;

void record(const QString &call)
{
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const QMutexLocker lock(&recordMutex);
    recordedCalls << call;
    recordedMoments << qint64(now.count());
}

QString nameOf(platform::TSound sound)
{
    const int i = int(sound);
    return i >= 0 && i < platform::SoundCount ? QString::fromLatin1(platform::SoundIds[size_t(i)])
                                              : QStringLiteral("sound %1").arg(i);
}

} // namespace

extern "C" Q_DECL_EXPORT void recordedSoundCalls(QStringList *calls, QList<qint64> *moments)
{
    const QMutexLocker lock(&recordMutex);
    if (calls)
        *calls = recordedCalls;
    if (moments)
        *moments = recordedMoments;
}

extern "C" Q_DECL_EXPORT void forgetRecordedSoundCalls()
{
    const QMutexLocker lock(&recordMutex);
    recordedCalls.clear();
    recordedMoments.clear();
}

class TRecordingSoundModule : public QObject, public TSoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TSoundModule_iid)
    Q_INTERFACES(TSoundModule)

public:
    bool Open() override
    {
        record(QStringLiteral("Open"));
        return true;
    }
    void Play(platform::TSound sound) override { record(QStringLiteral("Play ") + nameOf(sound)); }
    void Say(const QString &phrase) override { record(QStringLiteral("Say ") + phrase); }
    void StopSaying() override { record(QStringLiteral("StopSaying")); }
    void StopAll() override { record(QStringLiteral("StopAll")); }
    void Close() override { record(QStringLiteral("Close")); }
};

#include "recordingsound.moc"
