#pragma once
// The running program as the engine describes it. Every value is settable for tests.

#include <string>
#include <vector>

namespace engine {

// The engine's platform numbers (those the game meets).
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class Application {
public:
    static bool isPlaying();
    static void setIsPlaying(bool value);
    static bool isEditor();
    static void setIsEditor(bool value);
    static bool isMobilePlatform();
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform value);
    static int targetFrameRate();
    static void setTargetFrameRate(int value);
    static SystemLanguage systemLanguage();
    static void setSystemLanguage(SystemLanguage value);
    static const std::string& version();

    // Recorded: the loop sends OnApplicationQuit at the end of the frame; nothing exits.
    static void Quit();
    static int quitCount();
    // Recorded, never opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

    // Internal to the loop: true once per Quit.
    static bool TakeQuitRequest();
    static void Reset();
};

}  // namespace engine
