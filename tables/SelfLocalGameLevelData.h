#pragma once
// The developer's local override of the level table: "SelfLocalGameLevelData.csv" in the data
// folder, created with its header line when missing. Missing cells read as "" without a log line.
#include <filesystem>
#include <string>

#include "tables/GameLevelData.h"

namespace zk {

class SelfLocalGameLevelData : public GameLevelColumns, public TableSingleton<SelfLocalGameLevelData> {
public:
    static constexpr const char* kFileName = "SelfLocalGameLevelData.csv";
    static constexpr const char* kHeader =
        "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID";

    // Reads the file in the current data folder.
    SelfLocalGameLevelData();
    explicit SelfLocalGameLevelData(const std::filesystem::path& folder);

    using IData::GetProperty;
    const std::string& GetProperty(std::string_view name, std::string_view id) const override;

    // Whether the row has a non-empty "Content" cell.
    bool IsIDExist(int id) const;

private:
    void Load(const std::filesystem::path& folder);
};

}  // namespace zk
