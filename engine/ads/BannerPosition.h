/*
 * Names the two screen edges a banner advert can sit at.
 */
#pragma once

enum class BannerPosition { TopCenter, BottomCenter };
