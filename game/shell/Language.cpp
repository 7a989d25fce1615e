/*
 * Keeps the selected language index and brings the labels in line with it by two routes. Fixed
 * texts are keys looked up in the engine's localisation and are redrawn when that reports a
 * change; picked texts carry their own translations and are redrawn when the index changes. Awake
 * restores the saved index and registers the tables, and after that a language button goes through
 * SetLanguage(int), which drives both routes.
 */
#include "game/shell/Language.h"

#include "engine/device/DeviceInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "game/content/PickLanguage.h"
#include "game/content/ScreenTexts.h"
#include "game/save/FileSystem.h"

Language* Language::instance = nullptr;

namespace {

void ShowFixedText(const Localization& localization, View& label, const std::string& key) {
    label.AddText().text = localization.Get(key);
}

} // namespace

Language::Language(FileSystem& store, View* languagePanel, std::vector<View*> backgrounds,
                   const ScreenTexts& texts, FixedTexts fixedTexts)
    : store(store), languagePanel(languagePanel), backgrounds(std::move(backgrounds)), texts(texts),
      fixedTexts(std::move(fixedTexts)) {}

// Awake of a later Language takes over `instance`, so only the current holder may clear it.
Language::~Language() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Returns the first matching index: if just the second code fits the device, the result is 1.
// Unknown is excluded so that a code which itself reads as Unknown cannot match.
int Language::DeviceLanguage(SystemLanguage device, const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (device != SystemLanguage::Unknown && DeviceInfo::LanguageOfCode(codes[i]) == device) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

const std::string& Language::LocalizationLanguage(int lang) const {
    return texts.LocalizationLanguage(lang);
}

const std::string& Language::Pick(const std::vector<std::string>& texts, int lang) {
    return PickLanguage(texts, lang);
}

void Language::Awake() {
    selectedColor = Color{98, 255, 114, 255};
    originalColor = Color{255, 255, 255, 255};
    instance = this;
    // A new game speaks the device's language until the player picks one.
    if (store.selectedLanguage() == -1) {
        store.selectedLanguage(
            DeviceLanguage(engine().device().language(), store.content.languages));
    }
    _selectedLanguage = store.selectedLanguage();

    Localization& localization = engine().localization();
    // The three lists share the language index, and `localizations` may be the shorter one, hence
    // the bound check before reading it.
    for (std::size_t i = 0; i < texts.tables.size(); ++i) {
        // A language without a localisation of its own shows the first language's texts.
        if (i < texts.localizations.size() && !texts.localizations[i].empty()) {
            Localization::Table table(texts.tables[i].begin(), texts.tables[i].end());
            localization.AddTable(texts.localizations[i], table);
        }
    }
    localizationSubscription =
        localization.onLanguageChanged.Subscribe([this] { ShowFixedTexts(); });
    // The screens open in the saved language rather than in whichever one the last run left,
    // and the language list marks it before the player has chosen one.
    localization.SetLanguage(SetLanguage());
    // Fills the labels even if the call above raised no change.
    ShowFixedTexts();
}

// The label's pointer is kept and written on later changes with no way to remove it, so the label
// must live as long as this component is in use.
void Language::AddFixedText(View& label, std::string key) {
    ShowFixedText(engine().localization(), label, key);
    fixedTexts.emplace_back(&label, std::move(key));
}

void Language::AddPickedText(View& label, std::vector<std::string> texts) {
    label.AddText().text = Pick(texts, _selectedLanguage);
    pickedTexts.emplace_back(&label, std::move(texts));
}

void Language::ShowPickedTexts() {
    for (const auto& [label, texts] : pickedTexts) {
        label->AddText().text = Pick(texts, _selectedLanguage);
    }
}

void Language::Open() {
    languagePanel->Show();
}

void Language::Close() {
    languagePanel->Hide();
}

// Stores and commits before telling anyone, so listeners find the new index saved. This alone
// leaves the localisation and the button colours as they were.
void Language::selectedLanguage(int value) {
    if (value == _selectedLanguage) {
        return;
    }
    _selectedLanguage = value;
    store.selectedLanguage(value);
    store.Commit();
    ShowPickedTexts();
    OnLanguageChange.Invoke();
}

// The index goes first, so OnLanguageChange listeners run while the localisation still has the
// previous language. Choosing the current language again skips the save and the event but still
// applies the localisation and the tint.
void Language::SetLanguage(int lang) {
    selectedLanguage(lang);
    engine().localization().SetLanguage(LocalizationLanguage(lang));
    TintBackgrounds(lang);
}

std::string Language::SetLanguage() {
    TintBackgrounds(_selectedLanguage);
    return LocalizationLanguage(_selectedLanguage);
}

void Language::TintBackgrounds(int lang) {
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        if (backgrounds[i] != nullptr) {
            backgrounds[i]->AddImage().color =
                static_cast<int>(i) == lang ? selectedColor : originalColor;
        }
    }
}

void Language::ShowFixedTexts() {
    const Localization& localization = engine().localization();
    for (const auto& [label, key] : fixedTexts) {
        ShowFixedText(localization, *label, key);
    }
}
