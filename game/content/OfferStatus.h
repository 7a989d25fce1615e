#pragma once

// Where a timed offer stands; never saved, it follows from the offer's two clocks.
enum class OfferStatus { Active = 0, OnCooldown = 1, Usable = 2 };
