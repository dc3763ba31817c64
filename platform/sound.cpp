#include "sound.h"
#include "soundmodule.h"

#include "settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace platform {

namespace {

SoundHook soundHook;
SpeechHook speechHook;
QString voiceSet; // the folder of the recordings under :/voice/, "" for the Russian ones
QString modulePath;

// The module beside the program.
#ifdef _WIN32
constexpr const char *ModuleFileName = "/trimbola-sound.dll";
#else
constexpr const char *ModuleFileName = "/trimbola-sound.so";
#endif

bool muted()
{
    return settings::Program().Get(settings::Muted);
}

// --- What the sound side says on stderr ------------------------------------

// The game's own code runs on the GUI thread only, so whatever another
// thread says comes from the sound module, Qt Multimedia or the sound
// server's client library. Each of those messages is passed on once: a
// server that has gone away must not fill the terminal every few seconds.
QtMessageHandler previousHandler = nullptr;
std::thread::id guiThread;
std::mutex seenMutex;

std::set<QString> &seenMessages()
{
    // Never destroyed: a sound thread left behind at exit may still talk.
    static auto *seen = new std::set<QString>;
    return *seen;
}

void filterSoundMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg && std::this_thread::get_id() != guiThread) {
        const std::lock_guard lock(seenMutex);
        if (!seenMessages().insert(message).second)
            return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// --- The sound thread ----------------------------------------------------------

// Lives on the sound thread: loads the module there and passes it the calls.
class Player : public QObject
{
public:
    explicit Player(QString path) : m_path(std::move(path)) {}

    void open()
    {
        QPluginLoader loader(m_path);
        auto *module = qobject_cast<TSoundModule *>(loader.instance());
        // The module stays loaded until the process ends.
        if (module && module->Open())
            m_module = module;
    }
    void play(TSound sound)
    {
        if (m_module)
            m_module->Play(sound);
    }
    // A sound due a little later; muting in between cancels it. A phrase
    // asked for meanwhile waits for it.
    void playAfter(TSound sound, int milliseconds)
    {
        ++m_soundsDue;
        QTimer::singleShot(milliseconds, this, [this, sound, due = m_stops] {
            --m_soundsDue;
            if (due == m_stops)
                play(sound);
            if (m_soundsDue == 0 && !m_phraseDue.isEmpty())
                say(std::exchange(m_phraseDue, QString()));
        });
    }
    void say(const QString &phrase)
    {
        if (m_soundsDue > 0)
            m_phraseDue = phrase;
        else if (m_module)
            m_module->Say(phrase);
    }
    void stopSaying()
    {
        m_phraseDue.clear();
        if (m_module)
            m_module->StopSaying();
    }
    void stopAll()
    {
        ++m_stops;
        m_phraseDue.clear();
        if (m_module)
            m_module->StopAll();
    }
    void close()
    {
        if (m_module)
            m_module->Close();
        m_module = nullptr;
    }

private:
    QString m_path;
    TSoundModule *m_module = nullptr;
    unsigned m_stops = 0; // mutings so far: a sound due before one is dropped
    int m_soundsDue = 0;  // sounds asked for with a delay, not yet started
    QString m_phraseDue;  // a phrase waiting for them
};

class SoundThread
{
public:
    // Starts the thread when the module is there; nullptr otherwise.
    static SoundThread *start()
    {
        if (!QCoreApplication::instance())
            return nullptr;
        const QString path = modulePath.isEmpty()
            ? QCoreApplication::applicationDirPath() + QLatin1String(ModuleFileName)
            : modulePath;
        if (!QFileInfo(path).isFile())
            return nullptr;
        if (!previousHandler) {
            guiThread = std::this_thread::get_id();
            previousHandler = qInstallMessageHandler(filterSoundMessages);
        }
        return new SoundThread(path);
    }

    template<typename Call>
    void post(Call call)
    {
        QMetaObject::invokeMethod(m_player, [player = m_player, call] { call(*player); },
                                  Qt::QueuedConnection);
    }

    // The module lets go of the device and the thread ends. A thread stuck in
    // the audio library is left behind rather than waited for: the process
    // is ending anyway.
    static void stop(SoundThread *sound)
    {
        sound->post([](Player &player) {
            player.close();
            delete &player;
            QThread::currentThread()->quit();
        });
        if (sound->m_thread.wait(QDeadlineTimer(2000)))
            delete sound;
    }

private:
    explicit SoundThread(const QString &path)
        : m_player(new Player(path))
    {
        m_thread.setObjectName(QStringLiteral("sound"));
        m_player->moveToThread(&m_thread);
        post([](Player &player) { player.open(); });
        m_thread.start();
    }

    QThread m_thread;
    Player *m_player;
};

SoundThread *soundThread = nullptr;
bool moduleLookedFor = false;
bool stopRegistered = false;

void stopSoundThread()
{
    if (SoundThread *sound = std::exchange(soundThread, nullptr))
        SoundThread::stop(sound);
}

// Muting, or turning the sounds off, silences whatever plays or is due;
// turning the voice off ends what is said.
void followMuting()
{
    QObject::connect(&settings::Program(), &settings::TSettings::Changed, qApp,
                     [](const QString &key) {
                         if (!soundThread)
                             return;
                         settings::TSettings &chosen = settings::Program();
                         if ((settings::Muted.Is(key) && muted())
                             || (settings::Effects.Is(key) && !chosen.Get(settings::Effects)))
                             soundThread->post([](Player &player) { player.stopAll(); });
                         else if (settings::Voice.Is(key) && !chosen.Get(settings::Voice))
                             soundThread->post([](Player &player) { player.stopSaying(); });
                     });
}

// The sound thread, started on the first sound; nullptr without a module and
// once the application has ended.
SoundThread *startedSoundThread()
{
    if (!moduleLookedFor) {
        moduleLookedFor = true;
        soundThread = SoundThread::start();
        if (soundThread && !std::exchange(stopRegistered, true)) {
            qAddPostRoutine(stopSoundThread);
            followMuting();
        }
    }
    return soundThread;
}

} // namespace

void PlaySound(TSound sound, int afterMs)
{
    // The sounds turned off in the grown-ups' corner are not played at all.
    if (!settings::Program().Get(settings::Effects))
        return;
    if (soundHook) {
        soundHook(sound);
        return;
    }
    if (muted())
        return; // nothing of audio is loaded for a muted game
    SoundThread *thread = startedSoundThread();
    if (!thread)
        return;
    if (afterMs > 0)
        thread->post([sound, afterMs](Player &player) { player.playAfter(sound, afterMs); });
    else
        thread->post([sound](Player &player) { player.play(sound); });
}

void SetVoiceSet(const QString &set)
{
    voiceSet = set;
}

void Say(const QString &said)
{
    // Nor is the voice, when it is turned off there.
    if (!settings::Program().Get(settings::Voice))
        return;
    const QString phrase = voiceSet.isEmpty() ? said : voiceSet + QLatin1Char('/') + said;
    if (speechHook || soundHook) {
        if (speechHook)
            speechHook(phrase);
        return;
    }
    if (muted())
        return;
    if (SoundThread *thread = startedSoundThread())
        thread->post([phrase](Player &player) { player.say(phrase); });
}

void StopSaying()
{
    if (speechHook || soundHook)
        return;
    if (soundThread)
        soundThread->post([](Player &player) { player.stopSaying(); });
}

void SetSoundHook(SoundHook hook)
{
    soundHook = std::move(hook);
}

void SetSpeechHook(SpeechHook hook)
{
    speechHook = std::move(hook);
}

void SetSoundModulePath(const QString &path)
{
    stopSoundThread();
    moduleLookedFor = false;
    modulePath = path;
}

} // namespace platform
