// The sound module: plays the game's sounds through Qt Multimedia.
#pragma once

#include "soundmodule.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <array>
#include <utility>
#include <vector>

class QAudioSink;

// Scales 16-bit little-endian samples by a gain that goes linearly from
// fromGain at the first frame to toGain after the last one: the fade that
// ends a phrase cut short.
void FadeSamples(char *samples, qsizetype frames, int channels, double fromGain, double toGain);

// A phrase's samples, read by its stream as it plays. Fading ends it early:
// what follows the samples already read is faded out over a few
// milliseconds, and nothing comes after the fade.
class TPhraseSource : public QIODevice
{
public:
    TPhraseSource(QByteArray pcm, int bytesPerFrame, int channels, QObject *parent);

    // Ends the phrase fadeBytes after what the stream has read so far.
    void FadeOut(qsizetype fadeBytes);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_pcm;
    int m_bytesPerFrame;
    int m_channels;
    qsizetype m_pos = 0;
    qsizetype m_end;           // where the phrase ends: its length, or the fade's end
    qsizetype m_fadeFrom = -1; // where the fade starts, while one is set
};

class TQtSoundModule : public QObject, public TSoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TSoundModule_iid)
    Q_INTERFACES(TSoundModule)

public:
    bool Open() override;
    void Play(platform::TSound sound) override;
    void Say(const QString &phrase) override;
    void StopSaying() override;
    void StopAll() override;
    void Close() override;

private:
    // One sound and the stream that plays it.
    struct Voice
    {
        QByteArray pcm; // the samples of the WAV file
        QAudioFormat format;
        int durationMs = 0;
        QAudioSink *sink = nullptr; // while the sound plays
        QTimer done;                // ends the stream once the sound is over
        QDeadlineTimer ends;        // when the sound being played ends
    };

    // The phrase being said, if any.
    struct Phrase
    {
        QAudioSink *sink = nullptr;
        TPhraseSource *source = nullptr;
        QDeadlineTimer heard; // when all of it has been heard
        QTimer done;          // ends the stream then
    };

    void stop(Voice &voice);
    void endPhrase(); // at once
    void fadePhrase();
    void sayWaiting();
    void endFading(QAudioSink *sink);

    std::array<Voice, platform::SoundCount> m_voices;
    Phrase m_phrase;
    // The streams of phrases cut short, until their fades have been heard.
    std::vector<std::pair<QAudioSink *, QIODevice *>> m_fading;
    QDeadlineTimer m_fadeHeard; // when the fade of a phrase cut short has been heard
    QString m_waiting; // the phrase to say once the sounds and the fade end
    QTimer m_sayLater;
};
