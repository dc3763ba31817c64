// The sound module: plays the game's sounds through Qt Multimedia.
#pragma once

#include "soundmodule.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <array>

class QAudioSink;

class TQtSoundModule : public QObject, public TSoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TSoundModule_iid)
    Q_INTERFACES(TSoundModule)

public:
    bool Open() override;
    void Play(platform::TSound sound) override;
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
    };

    void stop(Voice &voice);

    std::array<Voice, platform::SoundCount> m_voices;
};
