#pragma once

// How a shown advert ended.
enum class AdResult { Failed, Skipped, Finished };
