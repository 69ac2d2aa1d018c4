/*
 * Checks how a race gets its looks: RaceVisuals::Dress hangs meshes on the track, racers, traffic
 * and items and gives the camera its view, while AddRaceBillboards turns effects and overlays into
 * draw lists. The fixture builds a ring track by hand, so a test adds the objects it needs, calls
 * Dress and inspects the components below them. Dress is often called twice in a row, because
 * repeating it must not add a second look. Road and land meshes are built during a Runtime step,
 * so a test steps before it reads them. Separate tests cover sample thinning, racer poses and the
 * track templates named in the game tables.
 */
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEmitter.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderList.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "race/ItemBase.h"
#include "items/PropControl.h"
#include "race/CarCameraFollow.h"
#include "race/CarMove.h"
#include "race/EnvironmentScenery.h"
#include "race/NormalCarItem.h"
#include "race/RaceLooks.h"
#include "race/RaceScene.h"
#include "race/RaceVisuals.h"
#include "race/RoadPathManager.h"
#include "race/RoadRibbon.h"
#include "tables/GameLevelData.h"
#include "tables/WuJingScenepathData.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;

// Gives k points at equal angles, starting at (radius, 0, 0) and turning towards +z. The first
// point is not repeated at the end: with k = 40 the step is 9 degrees and the last point stands at
// 351. Closing the ring is left to BuildPath.
std::vector<Vec3> Circle(float radius, int k) {
    std::vector<Vec3> points;
    for (int i = 0; i < k; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(k);
        points.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
    }
    return points;
}

// A track built by hand, and a dresser; the race's own objects are added per test.
class DressedRace : public ::testing::Test {
protected:
    // The asset root and both component registrations come first, since the templates that tests
    // instantiate later depend on them. The ASSERT on BuildPath matters here: GoogleTest skips the
    // test body after a fatal failure in SetUp, so no test runs with visuals still null.
    void SetUp() override {
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        zk::RegisterRaceVisuals(engine::ComponentRegistry::Global());
        GameObject* roadObject = GameObject::Create("RoadPath");
        roadObject->SetActive(false);  // not from the level tables
        road = roadObject->AddComponent<zk::RoadPathManager>();
        road->isTest = true;
        // With model loading off, the track has no road or scene node until a test calls
        // TrackModels.
        road->loadModels = false;
        ASSERT_TRUE(road->BuildPath(Circle(200.0f, 40)));
        visuals = GameObject::Create("RaceVisuals")->AddComponent<zk::RaceVisuals>();
    }

    // The track's model nodes as the track loader makes them, named for their templates.
    void TrackModels(const std::string& roadName, const std::string& sceneName) {
        // The two name fields and the two nodes have to agree: a test expects the template "Road/"
        // plus pathModelName to be built under roadModel, and likewise for the scene.
        road->pathModelName = roadName;
        road->sceneName = sceneName;
        road->roadModel = engine::Handle<GameObject>(GameObject::Create("Road/" + roadName));
        road->sceneModel = engine::Handle<GameObject>(GameObject::Create("Environment/" + sceneName));
    }

    // The search takes in the object itself, which the authored RandomBox relies on, and inactive
    // objects below it, which the switched-off Mecha relies on. The size of the result therefore
    // shows duplicates wherever they hang.
    static std::vector<MeshRenderer*> Looks(const GameObject& object) {
        return object.GetComponentsInChildren<MeshRenderer>(true);
    }

    // A member, so it is constructed before SetUp creates the first GameObject. The two pointers
    // below are borrowed; the fixture does not delete them.
    engine::Runtime runtime;
    zk::RoadPathManager* road = nullptr;
    zk::RaceVisuals* visuals = nullptr;
};

TEST_F(DressedRace, TheTracksTemplatesAreBuiltUnderItsModelNodesOnce) {
    TrackModels("Road_Mesa", "Env_Glacier");
    visuals->Dress();
    // The second call has to find the first call's work and leave it alone; the exact counts of
    // one below would become two otherwise.
    visuals->Dress();
    auto ribbons = road->roadModel->GetComponentsInChildren<zk::RoadRibbon>(true);
    ASSERT_EQ(ribbons.size(), 1u);
    // This kerb colour tells the Mesa template apart from a default ribbon. Both sides are
    // compared exactly, so the channels are written as the same divisions by 255, for instance
    // 0xE0 / 255 = 224 / 255, about 0.878.
    EXPECT_EQ(ribbons[0]->kerbA, (engine::Color{0xE0 / 255.0f, 0xA0 / 255.0f, 0x20 / 255.0f, 1}));  // the Mesa road's
    auto lands = road->sceneModel->GetComponentsInChildren<zk::EnvironmentScenery>(true);
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_NE(road->sceneModel->GetComponentInChildren<engine::Atmosphere>(true), nullptr);
    EXPECT_NE(road->sceneModel->GetComponentInChildren<engine::LightSource>(true), nullptr);

    runtime.Step(engine::Runtime::kFixedDelta);  // both build in their first LateUpdate
    auto* roadMesh = ribbons[0]->GetComponent<engine::StaticScenery>();
    auto* landMesh = lands[0]->GetComponent<engine::StaticScenery>();
    ASSERT_NE(roadMesh, nullptr);
    ASSERT_NE(landMesh, nullptr);
    EXPECT_FALSE(roadMesh->mesh().Empty());
    EXPECT_FALSE(landMesh->mesh().Empty());
    // The ribbon spans the road the cars use: offsets up to 18 either side.
    const auto [lo, hi] = roadMesh->mesh().Bounds();
    // The ring crosses the x axis at -200 and 200. Adding the 18 units of usable offset and one
    // unit to spare gives 219, which the mesh has to reach on both sides.
    EXPECT_LE(lo.x, -200.0f - 19.0f);
    EXPECT_GE(hi.x, 200.0f + 19.0f);
}

TEST_F(DressedRace, AMissingTemplateOrNoModelNodeStillGivesARoadAndLand) {
    // Two ways to lack a model: the node exists but its template does not, or there is no node at
    // all. In the second case the name serves just as a failure message.
    struct Case { bool nodes; const char* roadName; };
    for (auto [nodes, roadName] : {Case{true, "Road_Nowhere"}, Case{false, ""}}) {
        // A fresh capture for each pass keeps one case's messages out of the other's count.
        engine::LogCapture log;
        // Both handles are emptied so that the second case does not inherit the nodes made by the
        // first.
        road->roadModel.Reset();
        road->sceneModel.Reset();
        if (nodes) TrackModels(roadName, "Env_Nowhere");
        visuals->Dress();
        visuals->Dress();
        const GameObject* roadNode = nodes ? road->roadModel.Get() : visuals->gameObject()->FindChild("Road");
        const GameObject* landNode = nodes ? road->sceneModel.Get() : visuals->gameObject()->FindChild("Environment");
        ASSERT_NE(roadNode, nullptr) << roadName;
        ASSERT_NE(landNode, nullptr) << roadName;
        EXPECT_EQ(roadNode->GetComponentsInChildren<zk::RoadRibbon>(true).size(), 1u) << roadName;
        EXPECT_EQ(landNode->GetComponentsInChildren<zk::EnvironmentScenery>(true).size(), 1u) << roadName;
        EXPECT_NE(landNode->GetComponentInChildren<engine::LightSource>(true), nullptr) << roadName;
        if (nodes) {
            // One message after two Dress calls: a template that could not be found is not
            // reported again on the next call.
            EXPECT_EQ(log.Count("Road/Road_Nowhere"), 1);
        }
    }
}

TEST(RoadRibbon, ThinsTheTracksSamplesButKeepsItsEndsSoTheRibbonCloses) {
    std::vector<Vec3> dense;
    // 1001 points lie 0.1 apart, from x = 0 to x = 100.
    for (int i = 0; i <= 1000; ++i) dense.emplace_back(0.1f * i, 0.0f, 0.0f);
    struct Case { std::vector<Vec3> samples; float spacing; std::size_t count; };
    // At spacing 1.5 every 15th point is kept, indices 0 to 990, which makes 67, and the end point
    // brings it to 68. Spacing 0.05 is finer than the samples, so nothing is dropped. One point
    // and no points pass through unchanged.
    for (const auto& [samples, spacing, count] :
         {Case{dense, 1.5f, 68}, Case{dense, 0.05f, 1001}, Case{{Vec3(1, 2, 3)}, 1.0f, 1}, Case{{}, 1.0f, 0}}) {
        const std::vector<Vec3> kept = zk::RoadRibbon::Thin(samples, spacing);
        ASSERT_EQ(kept.size(), count) << "spacing " << spacing;
        if (kept.empty()) continue;
        EXPECT_EQ(kept.front(), samples.front());
        EXPECT_EQ(kept.back(), samples.back());
        // The loop stops short of the last gap, because the end is kept however close it lies:
        // here the last two points are x = 99 and x = 100, nearer than 1.5. The 1e-4 absorbs
        // rounding in the sample positions.
        for (std::size_t i = 1; i + 1 < kept.size(); ++i)
            EXPECT_GE(glm::distance(kept[i], kept[i - 1]) + 1e-4f, spacing) << i;
    }
}

TEST_F(DressedRace, TheRoadIsRebuiltWhenTheTrackIs) {
    TrackModels("Road_Meadow", "Env_Meadow");
    visuals->Dress();
    runtime.Step(engine::Runtime::kFixedDelta);
    auto* ribbon = road->roadModel->GetComponentInChildren<zk::RoadRibbon>(true);
    auto* scenery = ribbon->GetComponent<engine::StaticScenery>();
    // The revision is read after the first step, when the first mesh is already built, so it is
    // the baseline for counting later rebuilds.
    const int before = scenery->revision();
    runtime.Step(engine::Runtime::kFixedDelta);
    EXPECT_EQ(scenery->revision(), before);  // nothing changed, nothing rebuilt
    // Dress is not called again after this. The ribbon has to notice the new path by itself during
    // the next step.
    ASSERT_TRUE(road->BuildPath(Circle(320.0f, 40)));
    runtime.Step(engine::Runtime::kFixedDelta);
    // Exactly one more: a ribbon that rebuilt several times in the step would fail here as well as
    // one that did not rebuild.
    EXPECT_EQ(scenery->revision(), before + 1);
    // Bounds()[1] is the upper corner. The first ring had radius 200, so reaching 320 shows that
    // the mesh follows the new samples.
    EXPECT_GE(scenery->mesh().Bounds()[1].x, 320.0f);
}

TEST_F(DressedRace, RacersWearTheirHerosColourAsCarAndMechaAndTrafficItsOwn) {
    // Assembles a racer with bare Hero and Mecha nodes, which have no parts of their own, and
    // hands back the PropControl whose handles lead to both. The id goes on CarMove, which is
    // where the colour has to come from.
    auto racer = [](const std::string& name, zk::CarMove::CarType type, int heroId) {
        GameObject* body = zk::CreateCarBody(name, type);
        auto* props = body->AddComponent<zk::PropControl>();
        GameObject* hero = GameObject::Create("Hero");
        GameObject* mecha = GameObject::Create("Mecha");
        hero->transform().SetParent(&body->transform(), false);
        mecha->transform().SetParent(&body->transform(), false);
        // The mecha is switched off while the hero shows, and it still has to be dressed, so that
        // its look is there when it is switched on.
        mecha->SetActive(false);
        props->carTrans = engine::Handle<GameObject>(hero);
        props->shapeShiftTrans = engine::Handle<GameObject>(mecha);
        body->GetComponent<zk::CarMove>()->carId = heroId;
        return props;
    };
    // The hundreds of the id pick the colour, so 203 and 501 belong to different hero types and a
    // mix-up between the two cars would show.
    zk::PropControl* player = racer("PlayerCar", zk::CarMove::CarType::PlayerCar, 203);
    zk::PropControl* rival = racer("OpponentCar0", zk::CarMove::CarType::OpponentCar, 501);
    // The same table entry gives both the car and the expected tint further down, so the test does
    // not depend on which kind stands at index 2.
    GameObject* traffic = zk::CreateTrafficCar(zk::TrafficCarKinds()[2]);
    visuals->Dress();
    visuals->Dress();

    struct Case { zk::PropControl* car; int heroId; };
    for (auto [car, heroId] : {Case{player, 203}, Case{rival, 501}}) {
        auto heroLooks = Looks(*car->carTrans);
        auto mechaLooks = Looks(*car->shapeShiftTrans);
        ASSERT_EQ(heroLooks.size(), 1u) << heroId;
        ASSERT_EQ(mechaLooks.size(), 1u) << heroId;
        EXPECT_EQ(heroLooks[0]->kind, "Car");
        EXPECT_EQ(mechaLooks[0]->kind, "Mecha");
        EXPECT_EQ(heroLooks[0]->tint, zk::HeroTint(heroId));
        EXPECT_EQ(mechaLooks[0]->tint, zk::HeroTint(heroId));
        // The look hangs below the model node, so the model's own pose stays the race's.
        EXPECT_NE(heroLooks[0]->gameObject(), car->carTrans.Get());
    }
    auto trafficLooks = Looks(*traffic);
    ASSERT_EQ(trafficLooks.size(), 1u);
    EXPECT_EQ(trafficLooks[0]->tint, zk::TrafficTint(zk::TrafficCarKinds()[2].id));
}

// The counterpart to the bare nodes above: these templates bring named parts. The hero gets one
// look per part instead of a single "Car", so a wheel node can turn without the body, while the
// mecha still gets one look for the whole.
TEST_F(DressedRace, AHeroModelFromItsTemplateIsDrawnPartByPartSoItsWheelsTurnOnTheirOwn) {
    GameObject* body = zk::CreateCarBody("PlayerCar", zk::CarMove::CarType::PlayerCar);
    auto* props = body->AddComponent<zk::PropControl>();
    GameObject* hero = engine::Templates::Instantiate("Characters/Hero_Tide", body);
    GameObject* mecha = engine::Templates::Instantiate("Characters/Mecha_Tide", body);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(mecha, nullptr);
    props->carTrans = engine::Handle<GameObject>(hero);
    props->shapeShiftTrans = engine::Handle<GameObject>(mecha);
    body->GetComponent<zk::CarMove>()->carId = 204;
    visuals->Dress();
    visuals->Dress();

    struct Case { const char* part; const char* kind; bool tinted; };
    // Body and rider take the hero's colour; the wheels keep plain white, which leaves their own
    // colours unchanged.
    for (auto [part, kind, tinted] : {Case{"che", "KartBody", true}, Case{"Hero", "Rider", true},
                                      Case{"lun_FL", "Wheel", false}, Case{"lun_FR", "Wheel", false},
                                      Case{"lun_RL", "Wheel", false}, Case{"lun_RR", "Wheel", false}}) {
        GameObject* node = hero->FindChild(part);
        ASSERT_NE(node, nullptr) << part;
        // The whole subtree of the part is counted, so a single look also means that no other
        // part's look hangs beneath this one.
        const auto looks = Looks(*node);
        ASSERT_EQ(looks.size(), 1u) << part;
        EXPECT_EQ(looks[0]->kind, kind) << part;
        EXPECT_EQ(looks[0]->tint, tinted ? zk::HeroTint(204) : engine::Color(1, 1, 1, 1)) << part;
    }
    // One body, one rider and four wheels make six. A seventh would mean a look outside the named
    // parts.
    EXPECT_EQ(Looks(*hero).size(), 6u) << "nothing drawn twice, no whole car over the parts";
    const auto mechaLooks = Looks(*mecha);
    ASSERT_EQ(mechaLooks.size(), 1u);
    EXPECT_EQ(mechaLooks[0]->kind, "Mecha");
    EXPECT_EQ(mechaLooks[0]->tint, zk::HeroTint(204));
}

TEST_F(DressedRace, TheCamerasOverlaysAreDrawnOnlyWhileTheirObjectIsActive) {
    GameObject* camera = GameObject::Create("MainCamera");
    camera->AddComponent<zk::CarCameraFollow>();
    GameObject* speed = engine::Templates::Instantiate(zk::kSpeedUpOverlayTemplate, camera);
    GameObject* lighting = engine::Templates::Instantiate(zk::kLightingOverlayTemplate, camera);
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(lighting, nullptr);
    // The overlays come out of their templates switched off, so nothing shows until the race
    // activates one.
    EXPECT_FALSE(speed->activeSelf());
    EXPECT_FALSE(lighting->activeSelf());
    // One call is enough for the four cases below: switching an overlay on or off takes effect at
    // the next AddRaceBillboards without dressing again.
    visuals->Dress();
    struct Case { bool speedOn, lightingOn; };
    for (auto [speedOn, lightingOn] : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        speed->SetActive(speedOn);
        lighting->SetActive(lightingOn);
        // A new list for each case, so the counts hold nothing from the case before.
        engine::RenderList list;
        zk::AddRaceBillboards(list);
        // Sprites are told apart by width: one at least 1280 wide counts as a full-screen flash, a
        // narrower one as a speed line.
        std::size_t lines = 0, flashes = 0;
        for (const engine::UiItem& item : list.ui) {
            const auto* sprite = std::get_if<engine::UiSprite>(&item.content);
            // get_if returns null when the item holds something other than a sprite; the ASSERT
            // ends the test before the pointer is used.
            ASSERT_NE(sprite, nullptr);
            (sprite->size.x >= 1280.0f ? flashes : lines) += 1;
            EXPECT_GE(sprite->colour.a, 0.0f);
            EXPECT_LE(sprite->colour.a, 1.0f);
        }
        EXPECT_EQ(lines > 0, speedOn) << speedOn << lightingOn;
        EXPECT_EQ(flashes, lightingOn ? 1u : 0u) << speedOn << lightingOn;
    }
}

TEST(RacerPoses, AHeroSettlesIntoItsSeatAndAMechaUnfoldsWithoutJumpsAtTheClipsEnds) {
    struct Case { const char* state; float length; };
    // The last case has length 0, where dividing time by length would give no finite number. The
    // pose has to be the finished one straight away.
    for (auto [state, length] : {Case{"Setting", 1.3f}, Case{"SpeedUpBack", 0.63f}, Case{"Open", 1.3f}, Case{"Setting", 0.0f}}) {
        const zk::PartPose end = zk::PoseFor(state, length, length, 2.0f);
        // Five seconds past the end the height must be the same as at the end, so a clip that has
        // run out holds its pose.
        const zk::PartPose late = zk::PoseFor(state, length + 5.0f, length, 2.0f);
        EXPECT_TRUE(std::isfinite(end.offset.y) && std::isfinite(end.scale)) << state << length;
        EXPECT_NEAR(end.offset.y, 0.0f, 1e-4f) << state << length;  // seated (or stood) at the end
        EXPECT_NEAR(end.pitch, 0.0f, 1e-4f) << state << length;
        EXPECT_NEAR(end.scale, 1.0f, 1e-4f) << state << length;
        EXPECT_NEAR(late.offset.y, end.offset.y, 1e-4f) << state << length;
    }
    EXPECT_GT(zk::PoseFor("Setting", 0.0f, 1.3f, 0.0f).offset.y, 0.2f);  // it starts above the seat
    EXPECT_LT(zk::PoseFor("Open", 0.0f, 1.3f, 0.0f).scale, 0.5f);        // the mecha starts folded
    // Time 1.0 is already past the length of 0.6, so the lean is held after the clip ends.
    // SpeedUpBack, in the table above, is what brings the pitch back to 0.
    EXPECT_GT(zk::PoseFor("SpeedUp", 1.0f, 0.6f, 0.0f).pitch, 5.0f);     // a boost leans the hero forward
}

TEST_F(DressedRace, ARacerWaitsForItsHeroBeforeItIsDressed) {
    GameObject* body = zk::CreateCarBody("OpponentCar1", zk::CarMove::CarType::OpponentCar);
    auto* props = body->AddComponent<zk::PropControl>();
    // Dressing a racer without a hero must add nothing and must not mark the car as done, or the
    // second call below would pass it over.
    visuals->Dress();  // the director has not placed the models yet
    EXPECT_TRUE(Looks(*body).empty());
    GameObject* hero = GameObject::Create("Hero_Volt");
    hero->transform().SetParent(&body->transform(), false);
    props->carTrans = engine::Handle<GameObject>(hero);
    body->GetComponent<zk::CarMove>()->carId = 302;
    visuals->Dress();
    // No mecha was ever given to this racer, so the single look is the hero's.
    ASSERT_EQ(Looks(*body).size(), 1u);
    EXPECT_EQ(Looks(*body)[0]->tint, zk::HeroTint(302));
}

TEST_F(DressedRace, TrackItemsGetTheirModelAndTemplatesThatCarryOneKeepIt) {
    // The four objects separate the conditions: an item with a known name, an item whose name has
    // no look, an item that brings its own mesh, and a known name without an item.
    GameObject* coin = GameObject::Create("CoinBig(4)");
    coin->AddComponent<zk::ItemBase>();
    GameObject* trigger = GameObject::Create("GuideTrigger");
    trigger->AddComponent<zk::ItemBase>();
    GameObject* authored = GameObject::Create("RandomBox");
    authored->AddComponent<zk::ItemBase>();
    // By its name this box would get an "ItemBox" look. The mesh it already carries has to win,
    // with no second one added.
    authored->AddComponent<MeshRenderer>()->kind = "Sphere";
    GameObject* signpost = GameObject::Create("Mine");  // no item, no collider: not a track item
    visuals->Dress();
    visuals->Dress();
    ASSERT_EQ(Looks(*coin).size(), 1u);
    EXPECT_EQ(Looks(*coin)[0]->kind, "Coin");
    EXPECT_TRUE(Looks(*trigger).empty());
    ASSERT_EQ(Looks(*authored).size(), 1u);
    EXPECT_EQ(Looks(*authored)[0]->kind, "Sphere");
    EXPECT_TRUE(Looks(*signpost).empty());
}

TEST_F(DressedRace, TheRaceCameraGetsOneViewToDrawFrom) {
    GameObject* camera = GameObject::Create("MainCamera");
    camera->AddComponent<zk::CarCameraFollow>();
    visuals->Dress();
    visuals->Dress();
    // No CameraView is added by hand here, so the first Dress has to supply it and the second has
    // to recognise it.
    EXPECT_EQ(camera->GetComponents<engine::CameraView>().size(), 1u);
}

TEST_F(DressedRace, PlayingEffectsBecomeFadingBillboardsAndStoppedOnesNothing) {
    GameObject* effect = GameObject::Create("FX_SpeedUp");
    auto* ps = effect->AddComponent<engine::ParticleEmitter>();
    ps->effectName = "FX_SpeedUp";
    // A step and a Dress pass before Play, and the emitter still yields no billboards: being
    // active is not enough, it has to be playing.
    runtime.Step(engine::Runtime::kFixedDelta);
    visuals->Dress();
    engine::RenderList list;
    zk::AddRaceBillboards(list);
    EXPECT_TRUE(list.billboards.empty());
    ps->Play();
    // No step lies between Play and this call, so the effect has to be visible at once. Reusing
    // the list is fine because it was just shown to be empty.
    zk::AddRaceBillboards(list);
    ASSERT_FALSE(list.billboards.empty());
    for (const engine::Billboard& b : list.billboards) {
        EXPECT_LT(glm::distance(b.position, effect->transform().position()), 5.0f);
        EXPECT_GE(b.colour.a, 0.0f);
        EXPECT_LE(b.colour.a, 1.0f);
    }
    GameObject::Destroy(effect);
    // A step runs after Destroy before the effect is counted again. The list is cleared first,
    // since it still holds the billboards from the earlier call.
    runtime.Step(engine::Runtime::kFixedDelta);
    list.billboards.clear();
    zk::AddRaceBillboards(list);
    EXPECT_TRUE(list.billboards.empty());
}

TEST(TrackTemplates, EveryTrackNamedByALevelOrTheEndlessModeHasASoundRoadAndEnvironment) {
    // This test does not use the fixture, so it sets the root and registers the components itself
    // before any template is validated.
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    zk::RegisterRaceVisuals(engine::ComponentRegistry::Global());
    const zk::test::CleanWorld world;
    std::vector<std::pair<std::string, std::string>> tracks;
    zk::GameLevelData& levels = zk::GameLevelData::Instance();
    // Ids are tried from 1 upwards until one has no road name, so the scan relies on ids without
    // gaps. The endless table is read the same way.
    for (int level = 1; levels.HasProperty("RoadModelName", std::to_string(level)); ++level)
        tracks.emplace_back(levels.GetRoadModelName(level), levels.GetSceneType(level));
    zk::WuJingScenepathData& endless = zk::WuJingScenepathData::Instance();
    for (int row = 1; endless.HasProperty("PathModelName", std::to_string(row)); ++row)
        tracks.emplace_back(endless.GetPathModelName(row), endless.GetSceneName(row));
    // Guards against an empty pass: if the tables failed to load, the loop below would have
    // nothing to check and would succeed.
    ASSERT_GE(tracks.size(), 40u);
    for (const auto& [roadName, sceneName] : tracks) {
        for (const std::string& name : {"Road/" + roadName, "Environment/" + sceneName}) {
            // A missing template ends the test here, while problems inside an existing one are
            // collected with EXPECT, so one run can list several faulty templates.
            ASSERT_TRUE(engine::Templates::Exists(name)) << name;
            const std::vector<std::string> problems = engine::Templates::Validate(name);
            EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
        }
    }
}

}  // namespace
