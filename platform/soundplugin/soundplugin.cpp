#include "soundplugin.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// How long a stream stays open after its sound has ended: the server has
// played everything by then, so closing the stream cuts nothing.
constexpr int StreamTailMs = 500;
// A phrase is read a little at a time, so that it can be faded out: the
// stream holds this much ahead of what is heard.
constexpr int PhraseBufferMs = 400;
// A phrase cut short fades out over this long...
constexpr int PhraseFadeMs = 30;
// ... and a phrase starts this long after the sounds or the fade before it
// have ended.
constexpr int PhraseAfterSoundMs = 60;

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

void FadeSamples(char *samples, qsizetype frames, int channels, double fromGain, double toGain)
{
    for (qsizetype f = 0; f < frames; ++f) {
        const double gain = fromGain + (toGain - fromGain) * double(f) / double(frames);
        for (int c = 0; c < channels; ++c) {
            char *at = samples + (f * channels + c) * 2;
            const double value = qFromLittleEndian<qint16>(at) * gain;
            qToLittleEndian<qint16>(qint16(std::lround(value)), at);
        }
    }
}

TPhraseSource::TPhraseSource(QByteArray pcm, int bytesPerFrame, int channels, QObject *parent)
    : QIODevice(parent)
    , m_pcm(std::move(pcm))
    , m_bytesPerFrame(bytesPerFrame)
    , m_channels(channels)
    , m_end(m_pcm.size())
{
}

void TPhraseSource::FadeOut(qsizetype fadeBytes)
{
    if (m_fadeFrom >= 0)
        return; // already fading
    m_fadeFrom = m_pos;
    m_end = std::min(m_end, m_pos + fadeBytes - fadeBytes % m_bytesPerFrame);
}

qint64 TPhraseSource::bytesAvailable() const
{
    return (m_end - m_pos) + QIODevice::bytesAvailable();
}

qint64 TPhraseSource::readData(char *data, qint64 maxSize)
{
    qsizetype n = std::min<qsizetype>(qsizetype(maxSize), m_end - m_pos);
    n -= n % m_bytesPerFrame;
    if (n <= 0)
        return 0;
    std::memcpy(data, m_pcm.constData() + m_pos, size_t(n));
    if (m_fadeFrom >= 0) {
        const double length = double(m_end - m_fadeFrom);
        FadeSamples(data, n / m_bytesPerFrame, m_channels, 1.0 - double(m_pos - m_fadeFrom) / length,
                    1.0 - double(m_pos + n - m_fadeFrom) / length);
    }
    m_pos += n;
    return n;
}

bool TQtSoundModule::Open()
{
    bool any = false;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice &voice = m_voices[i];
        QFile file(QLatin1String(":/sounds/") + QLatin1String(platform::SoundIds[i])
                   + QLatin1String(".wav"));
        if (!file.open(QIODevice::ReadOnly) || !readWave(file.readAll(), voice.pcm, voice.format))
            continue;
        voice.durationMs = int(voice.format.durationForBytes(int(voice.pcm.size())) / 1000);
        voice.done.setSingleShot(true);
        connect(&voice.done, &QTimer::timeout, this, [this, &voice] { stop(voice); });
        any = true;
    }
    m_phrase.done.setSingleShot(true);
    connect(&m_phrase.done, &QTimer::timeout, this, [this] { endPhrase(); });
    m_sayLater.setSingleShot(true);
    connect(&m_sayLater, &QTimer::timeout, this, [this] { sayWaiting(); });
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
    voice.ends.setRemainingTime(voice.durationMs);
}

void TQtSoundModule::Say(const QString &phrase)
{
    m_waiting = phrase;
    fadePhrase();
    qint64 wait = m_fadeHeard.remainingTime();
    for (const Voice &voice : m_voices) {
        if (voice.sink)
            wait = std::max(wait, voice.ends.remainingTime() + PhraseAfterSoundMs);
    }
    if (wait > 0)
        m_sayLater.start(int(wait));
    else
        sayWaiting();
}

void TQtSoundModule::StopSaying()
{
    m_waiting.clear();
    m_sayLater.stop();
    fadePhrase();
}

// The phrase waiting starts; the one before it has faded out by now.
void TQtSoundModule::sayWaiting()
{
    endPhrase();
    const QString phrase = std::exchange(m_waiting, QString());
    QFile file(QLatin1String(":/voice/") + phrase + QLatin1String(".wav"));
    QByteArray pcm;
    QAudioFormat format;
    if (phrase.isEmpty() || !file.open(QIODevice::ReadOnly) || !readWave(file.readAll(), pcm, format))
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    const int durationMs = int(format.durationForBytes(int(pcm.size())) / 1000);
    m_phrase.source = new TPhraseSource(std::move(pcm), format.bytesPerFrame(),
                                        format.channelCount(), this);
    m_phrase.source->open(QIODevice::ReadOnly);
    m_phrase.sink = new QAudioSink(device, format, this);
    m_phrase.sink->setBufferSize(format.bytesForDuration(PhraseBufferMs * 1000));
    m_phrase.sink->start(m_phrase.source);
    m_phrase.heard.setRemainingTime(durationMs + PhraseBufferMs);
    m_phrase.done.start(durationMs + PhraseBufferMs + StreamTailMs);
}

// The phrase being said fades out; its stream ends once the fade has been
// heard. A phrase asked for meanwhile follows the fade.
void TQtSoundModule::fadePhrase()
{
    if (!m_phrase.sink)
        return;
    m_phrase.source->FadeOut(m_phrase.sink->format().bytesForDuration(PhraseFadeMs * 1000));
    const qint64 fadeHeard =
        std::min<qint64>(PhraseBufferMs + PhraseFadeMs, m_phrase.heard.remainingTime());
    m_fadeHeard.setRemainingTime(fadeHeard + PhraseAfterSoundMs);
    // The stream itself goes a while later, when nothing of it is left to hear.
    QAudioSink *sink = std::exchange(m_phrase.sink, nullptr);
    QIODevice *source = std::exchange(m_phrase.source, nullptr);
    m_phrase.done.stop();
    m_fading.emplace_back(sink, source);
    QTimer::singleShot(fadeHeard + StreamTailMs, sink, [this, sink] { endFading(sink); });
}

// A phrase cut short has faded out: its stream ends.
void TQtSoundModule::endFading(QAudioSink *sink)
{
    const auto it = std::find_if(m_fading.begin(), m_fading.end(),
                                 [sink](const auto &stream) { return stream.first == sink; });
    if (it == m_fading.end())
        return;
    it->first->stop();
    it->first->deleteLater();
    it->second->deleteLater();
    m_fading.erase(it);
}

void TQtSoundModule::endPhrase()
{
    m_phrase.done.stop();
    if (QAudioSink *sink = std::exchange(m_phrase.sink, nullptr)) {
        sink->stop();
        sink->deleteLater();
    }
    if (QIODevice *source = std::exchange(m_phrase.source, nullptr))
        source->deleteLater();
}

void TQtSoundModule::StopAll()
{
    for (Voice &voice : m_voices)
        stop(voice);
    m_waiting.clear();
    m_sayLater.stop();
    endPhrase();
}

// Every stream ends before the thread does, also a phrase still fading: a
// stream left to the module's own destruction would outlive the audio
// library's state at exit and take the process down.
void TQtSoundModule::Close()
{
    StopAll();
    while (!m_fading.empty())
        endFading(m_fading.front().first);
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
