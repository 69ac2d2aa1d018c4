#pragma once
// The device quality level; below High, boxes jump to their end positions instead of moving.
namespace zk {

enum class DeviceQualityLevel : int { High = 0, Middle = 1, Low = 2 };

struct QualitySetting {
    // The desktop counts as a high-quality device.
    static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::High;
    static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
    // Reads the level from the graphics device. Headless and desktop runs stay High until the
    // renderer reports its limits.
    static void Init() {}
};

}  // namespace zk
