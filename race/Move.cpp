/*
 * Moves the node along its direction each frame and, whenever its x travel passes another tile
 * width, shifts the next child tile by the length of the whole strip. Start records the tiles and
 * the first threshold; LateUpdate does the rest and stands still while the race is paused.
 */
#include "race/Move.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/RaceWait.h"

namespace zk {

// The children's order is the order in which they jump, so the tile that leaves first must come
// first. Children added later are not part of the strip.
void Move::Start() {
    tranList.clear();
    for (engine::Transform* child : transform().children()) tranList.emplace_back(child->gameObject());
    index = 0;
    nextPosX = width;
}

void Move::LateUpdate() {
    if (speed == 0.0f || IsRacePaused()) return;
    const float step = speed * engine::Time::deltaTime();
    engine::Vec3 travel(0.0f);
    switch (direction) {
        case Direction::Left: travel.x = -step; break;
        case Direction::Right: travel.x = step; break;
        case Direction::Up: travel.y = step; break;
        case Direction::Down: travel.y = -step; break;
    }
    transform().SetLocalPosition(transform().localPosition() + travel);
    if (tranList.empty() || width <= 0.0f) return;
    // Only the x travel is measured, as the strips are authored.
    if (std::abs(transform().localPosition().x) <= nextPosX) return;
    // Three tiles of width 10 jump by 30: the first once x passes 10, the second past 20, the
    // third past 30, then the first again.
    const float jump = width * static_cast<float>(tranList.size());
    if (engine::GameObject* tile = tranList[static_cast<std::size_t>(index)].Get()) {
        engine::Vec3 p = tile->transform().localPosition();
        switch (direction) {
            case Direction::Left: p.x += jump; break;
            case Direction::Right: p.x -= jump; break;
            case Direction::Up: p.y += jump; break;
            case Direction::Down: p.y -= jump; break;
        }
        tile->transform().SetLocalPosition(p);
    }
    // Advances even if the tile is gone, which keeps the remaining tiles in step with the
    // threshold.
    index = (index + 1) % static_cast<int>(tranList.size());
    nextPosX += width;
}

void Move::Register(engine::ComponentRegistry& r) {
    r.Add<Move>("Move")
        .Field("direction", &Move::direction,
               {{"Left", Move::Direction::Left}, {"Right", Move::Direction::Right}, {"Up", Move::Direction::Up},
                {"Down", Move::Direction::Down}})
        .Field("width", &Move::width)
        .Field("speed", &Move::speed);
}

}  // namespace zk
