#pragma once

// The languages a device can report that the game tells apart; Unknown for the rest.
enum class SystemLanguage {
    Unknown,
    English,
    Turkish,
    German,
    French,
    Spanish,
    Dutch,
    Italian,
    Portuguese,
};
