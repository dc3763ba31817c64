#include "soundplugin.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

// The sounds in the order of platform::TSound.
const std::array<const char *, platform::SoundCount> SoundFiles{
    ":/sounds/tick.wav",   ":/sounds/pop.wav",     ":/sounds/slideback.wav",
    ":/sounds/jingle.wav", ":/sounds/tryagain.wav", ":/sounds/fanfare.wav",
    ":/sounds/chime.wav",
};

// How long a stream stays open after its sound has ended: the server has
// played everything by then, so closing the stream cuts nothing.
constexpr int StreamTailMs = 500;

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// The samples and format of a 16-bit PCM WAV file; false for anything else.
bool readWave(const QByteArray &file, QByteArray &pcm, QAudioFormat &format)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= file.size()) {
        const char *chunk = file.constData() + pos;
        const qsizetype length = qMin<qsizetype>(le32(chunk + 4), file.size() - pos - 8);
        const QByteArray id(chunk, 4);
        if (id == "fmt " && length >= 16) {
            if (le16(chunk + 8) != 1 || le16(chunk + 22) != 16 || le16(chunk + 10) == 0)
                return false;
            format.setChannelCount(le16(chunk + 10));
            format.setSampleRate(int(le32(chunk + 12)));
            format.setSampleFormat(QAudioFormat::Int16);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            pcm = file.mid(pos + 8, length - length % format.bytesPerFrame());
            return !pcm.isEmpty();
        }
        pos += 8 + length + (length & 1);
    }
    return false;
}

} // namespace

bool TQtSoundModule::Open()
{
    bool any = false;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice &voice = m_voices[i];
        QFile file(QString::fromLatin1(SoundFiles[i]));
        if (!file.open(QIODevice::ReadOnly) || !readWave(file.readAll(), voice.pcm, voice.format))
            continue;
        voice.durationMs = int(voice.format.durationForBytes(int(voice.pcm.size())) / 1000);
        voice.done.setSingleShot(true);
        connect(&voice.done, &QTimer::timeout, this, [this, &voice] { stop(voice); });
        any = true;
    }
    return any;
}

void TQtSoundModule::Play(platform::TSound sound)
{
    Voice &voice = m_voices.at(size_t(sound));
    stop(voice);
    if (voice.pcm.isEmpty())
        return;
    // No server or no device: this sound is not heard. Qt Multimedia keeps
    // looking for the server, so a later sound may be.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    voice.sink = new QAudioSink(device, voice.format, this);
    // The whole sound goes to the server at once, so a busy machine cannot
    // starve the stream; the server starts playing once its buffer is full,
    // so silence fills up what the sound leaves of it.
    voice.sink->setBufferSize(voice.pcm.size() + voice.format.bytesForDuration(100000));
    QIODevice *stream = voice.sink->start();
    if (!stream) {
        stop(voice);
        return;
    }
    stream->write(voice.pcm);
    const qsizetype fill = voice.sink->bufferSize() - voice.pcm.size();
    if (fill > 0)
        stream->write(QByteArray(fill - fill % voice.format.bytesPerFrame(), '\0'));
    voice.done.start(voice.durationMs + StreamTailMs);
}

void TQtSoundModule::StopAll()
{
    for (Voice &voice : m_voices)
        stop(voice);
}

void TQtSoundModule::Close()
{
    StopAll();
}

void TQtSoundModule::stop(Voice &voice)
{
    voice.done.stop();
    if (QAudioSink *sink = std::exchange(voice.sink, nullptr)) {
        sink->stop();
        // Deleting a sink handles pending events; not in the middle of a call.
        sink->deleteLater();
    }
}
