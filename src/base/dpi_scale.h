// Pixel figures are written for a 96-dpi screen; on any other screen they
// are multiplied by dpi / 96 here and only here, rounded as MulDiv rounds
// (to the nearest pixel, halves away from zero), so that at 96 dpi every
// figure is exactly the one written.
#pragma once

inline constexpr int kBaseDpi = 96;

constexpr int ScaleForDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi) return value;
    const long long product = static_cast<long long>(value) * dpi;
    const long long half = kBaseDpi / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / kBaseDpi);
}

// A figure already scaled for one dpi, scaled for another (a font that
// moves with its window to a screen of another dpi), rounded the same way.
constexpr int RescaleForDpi(int value, int fromDpi, int toDpi) {
    if (fromDpi <= 0 || toDpi <= 0 || fromDpi == toDpi) return value;
    const long long product = static_cast<long long>(value) * toDpi;
    const long long half = fromDpi / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / fromDpi);
}

// A rectangle scaled by its edges, so that controls that touch or overlap
// at 96 dpi still touch or overlap by the scaled amount.
struct ScaledSpan {
    int start, length;
};
constexpr ScaledSpan ScaleSpanForDpi(int start, int length, int dpi) {
    const int first = ScaleForDpi(start, dpi);
    return {first, ScaleForDpi(start + length, dpi) - first};
}
