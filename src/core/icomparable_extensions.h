#pragma once

class IComparableExtensions {
public:
    /// min when value < min, else value when value <= max, else max (only < is needed).
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (!(max < value)) return value;
        return max;
    }
};
