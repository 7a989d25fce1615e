#pragma once

#include "engine/device/SystemLanguage.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/ui/Color.h"

#include <string>
#include <utility>
#include <vector>

class FileSystem;
class ScreenTexts;
class View;

// The player's language: one index, saved by the store. It picks the entry of every
// per-language text of the content, and a language of the localisation, which translates the
// screens' fixed texts.
class Language : public Component {
  public:
    // Labels whose text is a key of the screen texts (the English text), shown translated.
    using FixedTexts = std::vector<std::pair<View*, std::string>>;

    static Language* instance;

    // backgrounds[i] is the background of the button of language index i. texts must outlive
    // the run (the content does).
    Language(FileSystem& store, View* languagePanel, std::vector<View*> backgrounds,
             const ScreenTexts& texts, FixedTexts fixedTexts);
    ~Language() override;

    void Open();
    void Close();
    // A language button: selects lang, sets the localisation and recolours the buttons.
    void SetLanguage(int lang);
    // Recolours the buttons for the current index and returns its localisation language.
    std::string SetLanguage();

    // Shows the screen text `key` on label now and after each change of language; for labels
    // made after the language, such as copies of a template.
    void AddFixedText(View& label, std::string key);
    // Shows the entry of texts for the selected language on label, now and after each change.
    void AddPickedText(View& label, std::vector<std::string> texts);

    int selectedLanguage() const { return _selectedLanguage; }
    void selectedLanguage(int value);

    // Raised after the index changed, once the store holds the new one.
    Event<Language> OnLanguageChange;

    // The index of the device's language among the content's language codes; 0 when the
    // content has none for it.
    static int DeviceLanguage(SystemLanguage device, const std::vector<std::string>& codes);

    // English for any index without a language of its own.
    const std::string& LocalizationLanguage(int lang) const;
    // The entry of a per-language text of the content for lang; the first entry when the
    // content has none for it, so a saved index from elsewhere never reads past the texts.
    static const std::string& Pick(const std::vector<std::string>& texts, int lang);

  protected:
    void Awake() override;

  private:
    void TintBackgrounds(int lang);
    void ShowFixedTexts();
    void ShowPickedTexts();

    FileSystem& store;
    View* languagePanel;
    std::vector<View*> backgrounds;
    const ScreenTexts& texts;
    FixedTexts fixedTexts;
    std::vector<std::pair<View*, std::vector<std::string>>> pickedTexts;
    Color selectedColor;
    Color originalColor;
    int _selectedLanguage = 0;
    Subscription localizationSubscription;
};
