#pragma once
// The device quality level; below High, boxes jump to their end positions instead of moving.
namespace zk {

enum class DeviceQualityLevel : int { High = 0, Middle = 1, Low = 2 };

struct QualitySetting {
    // The desktop counts as a high-quality device.
    static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::High;
    static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
    // Reads the level from the graphics device; headless and desktop runs stay High.
    static void Init() {}
};

}  // namespace zk
