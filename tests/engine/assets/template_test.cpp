/*
 * Writes small JSON templates and config records to a temporary folder, loads them through the
 * real asset code and checks the resulting objects or error texts. Marker is the probe component:
 * its references show how paths are resolved, and its Awake records the wake order in a global
 * list. Limits and Sample do the same for plain records with required and optional fields. The
 * template cache is cleared around each test, because paths are reused with different contents.
 */
#include "engine/assets/config_reader.h"
#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

// Filled by Marker::Awake in the order the components wake, and emptied in SetUp.
std::vector<std::string> g_order;

struct Marker : Behaviour {
    static constexpr const char* kTypeName = "Marker";
    std::string label;
    int hits = 0;
    Ref<Marker> partner;
    Ref<GameObject> target;
    std::vector<Ref<Transform>> points;
    // Plain values come from the reader, while references go through the context because they may
    // name objects elsewhere in the tree. A path such as "Body/Mouth:Marker" names a component,
    // "Body" an object, and "." the object that holds the component.
    void Load(const ConfigReader& r, TemplateContext& ctx) {
        r.Field("label", label);
        r.Field("hits", hits);
        ctx.Reference(r, "partner", partner);
        ctx.Reference(r, "target", target);
        ctx.ReferenceList(r, "points", points);
    }
    void Awake() override {
        // References are resolved before anything wakes.
        g_order.push_back(label + (partner ? "+partner" : ""));
    }
};

struct Limits {
    int min = 0, max = 0;
    // An entry without min is an error; one without max keeps the 0 set above.
    void Read(ConfigReader& r) {
        r.Required("min", min);
        r.Field("max", max);
    }
};

// The initial values are the defaults for fields absent from the JSON; the config test leaves out
// name and expects "default".
struct Sample {
    float speed = 1.5f;
    std::string name = "default";
    std::vector<Limits> limits;
    Vector3 offset{0, 1, 0};
    Color tint;
    void Read(ConfigReader& r) {
        r.Field("speed", speed);
        r.Field("name", name);
        r.Field("limits", limits);
        r.Field("offset", offset);
        r.Field("tint", tint);
    }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponent<Marker>();
        g_order.clear();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("gh_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefabs");
        Resources::SetRoot(root);
        Prefabs::ClearCache();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        Prefabs::ClearCache();
    }
    // Replaces any earlier file at that path. The temporary stream closes at the end of the
    // statement, so the text is written out before a load follows. The parent folder must already
    // exist, since opening a stream does not create it.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / (path + ".json")) << text;
    }
    std::filesystem::path root;
    Scene scene;
};

}  // namespace

TEST_F(TemplateTest, BuildsTreeResolvesRelativeReferencesThenWakes) {
    Write("Prefabs/Pig", R"({
      "name": "Pig", "tag": "Player", "layer": 4, "position": [1, 2, 3], "scale": 2,
      "components": [ { "type": "Marker", "label": "root", "partner": "Body/Mouth:Marker",
                        "target": "Body", "points": ["Body", "Body/Mouth"] } ],
      "children": [ { "name": "Body", "children": [
          { "name": "Mouth", "components": [ { "type": "Marker", "label": "mouth", "partner": ".:Marker" } ] } ] } ]
    })");
    GameObject& pig = Instantiate(Prefabs::Load("Prefabs/Pig"));
    EXPECT_EQ(pig.name, "Pig");
    EXPECT_EQ(pig.tag, "Player");
    EXPECT_EQ(pig.layer, 4);
    EXPECT_FLOAT_EQ(pig.transform().localScale().x, 2.0f);
    auto* marker = pig.GetComponent<Marker>();
    ASSERT_TRUE(marker);
    GameObject* mouth = scene.Find("Pig/Body/Mouth");
    ASSERT_TRUE(mouth);
    // The root's reference reaches two levels down, to an object created from the same template.
    EXPECT_EQ(marker->partner.Get(), mouth->GetComponent<Marker>());
    EXPECT_EQ(marker->target.Get(), &pig.transform().Find("Body")->gameObject());
    ASSERT_EQ(marker->points.size(), 2u);
    EXPECT_EQ(marker->points[1].Get(), &mouth->transform());
    // The root wakes before its descendant, yet already holds its partner there. The mouth's
    // partner is itself, through ".:Marker".
    EXPECT_EQ(g_order, (std::vector<std::string>{"root+partner", "mouth+partner"}));
}

TEST_F(TemplateTest, NestedTemplatesKeepTheirOwnReferencesAndTakeOverrides) {
    Write("Prefabs/Eye", R"({ "name": "Eye", "components": [ { "type": "Marker", "label": "eye", "target": "." } ] })");
    Write("Prefabs/Head", R"({ "name": "Head", "children": [
        { "template": "Prefabs/Eye", "name": "LeftEye", "position": [-1, 0, 0] },
        { "template": "Prefabs/Eye", "name": "RightEye", "position": [1, 0, 0], "active": false } ] })");
    // The entries in Head replace the name, position and active state of the shared Eye template,
    // so the two eyes can be told apart below.
    GameObject& head = Instantiate(Prefabs::Load("Prefabs/Head"));
    Transform* left = head.transform().Find("LeftEye");
    Transform* right = head.transform().Find("RightEye");
    ASSERT_TRUE(left && right);
    // The "." inside Eye must mean the eye itself, not the head that includes it.
    EXPECT_EQ(left->GetComponent<Marker>()->target.Get(), &left->gameObject());
    EXPECT_FLOAT_EQ(right->localPosition().x, 1.0f);
    EXPECT_FALSE(right->gameObject().activeSelf());
    EXPECT_EQ(g_order, (std::vector<std::string>{"eye"})) << "the inactive eye does not wake";
}

TEST_F(TemplateTest, BadTemplatesNameFileAndField) {
    // Pairs a faulty template with the part of the message that must point at the field; list
    // indices in these paths count from 0. The number cases fail at different stages: 1e999 is too
    // large for a double and is refused by the parser, 1e39 fits a double but not a float, and
    // 1e19 fits a float but lies outside the range allowed for positions.
    struct Case {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({ "components": [ { "type": "Nope" } ] })", "components[0].type: unknown component type 'Nope'"},
        {R"({ "components": [ { "type": "Marker", "hits": "many" } ] })", "components[0].hits: expected an integer"},
        {R"({ "children": [ { "components": [ { "type": "Marker", "partner": "Missing:Marker" } ] } ] })",
         "children[0].components[0].partner: no object 'Missing'"},
        {R"({ "layer": "NoSuchLayer" })", "layer: unknown layer"},
        {R"({ "children": [ { "template": "Prefabs/Absent" } ] })", "children[0].template: cannot load"},
        {R"({ "name": )", "not valid JSON"},
        {R"({ "position": [1e999, 0, 0] })", "not valid JSON"},
        {R"({ "position": [1e39, 0, 0] })", "position: expected finite numbers within the range of a 32-bit float"},
        {R"({ "position": [1e19, 0, 0] })", "position: must be within"},
        {R"({ "scale": 1e300 })", "scale: number too large for a 32-bit float"},
    };
    for (const Case& c : cases) {
        // Each case reuses the same path, so a cached template would hide the new text.
        Prefabs::ClearCache();
        Write("Prefabs/Bad", c.json);
        try {
            Instantiate(Prefabs::Load("Prefabs/Bad"));
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Prefabs/Bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // Some cases fail in a child or a component, after part of the tree may have been built; that
    // part has to be removed as well.
    EXPECT_EQ(scene.objectCount(), 0u) << "a failed instantiation leaves nothing behind";
}

TEST_F(TemplateTest, TemplateInstancesAreIndependent) {
    Write("Prefabs/Coin", R"({ "name": "Coin", "components": [ { "type": "Marker", "label": "c" } ] })");
    auto prefab = Prefabs::Load("Prefabs/Coin");
    // This overload places the root at the given position, while the next call keeps the
    // template's own.
    GameObject& a = Instantiate(*prefab, Vector3(5, 0, 0), kIdentityRotation);
    GameObject& b = Instantiate(*prefab);
    EXPECT_NE(&a, &b);
    EXPECT_FLOAT_EQ(a.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, 0.0f);
    // Compares pointers: a repeated load must return the same template object, not an equal one.
    EXPECT_EQ(Prefabs::Load("Prefabs/Coin"), prefab) << "loaded once, cached";
}

TEST_F(TemplateTest, ConfigRecordsKeepDefaultsAndReportBadFields) {
    // The fixture creates just the Prefabs folder, so this one is needed before the write.
    std::filesystem::create_directories(root / "Data");
    Write("Data/Sample", R"({ "speed": 3, "limits": [ {"min": 1, "max": 4}, {"min": 2} ], "offset": [1, 2, 3], "tint": "#FF8000" })");
    auto sample = LoadConfig<Sample>("Data/Sample");
    EXPECT_FLOAT_EQ(sample->speed, 3.0f);
    EXPECT_EQ(sample->name, "default");
    ASSERT_EQ(sample->limits.size(), 2u);
    EXPECT_EQ(sample->limits[1].max, 0);
    EXPECT_FLOAT_EQ(sample->offset.z, 3.0f);
    // The middle byte of "#FF8000" is 0x80, which is 128 of 255.
    EXPECT_FLOAT_EQ(sample->tint.g, 128.0f / 255.0f);

    // The same path now holds a record whose second entry lacks min, so the load must read the
    // file again to notice it.
    Write("Data/Sample", R"({ "limits": [ {"min": 1}, {"max": 2} ] })");
    try {
        LoadConfig<Sample>("Data/Sample");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Data/Sample.json: limits[1].min: missing required field"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(LoadConfig<Sample>("Data/Absent"), AssetError);
}

TEST_F(TemplateTest, CopiesOfLiveObjectsRebuildTheTemplateWithTheOriginalPoses) {
    Write("Prefabs/Body", R"({ "name": "Body", "children": [ { "name": "Head", "position": [0, 1, 0] } ] })");
    GameObject& body = Instantiate(Prefabs::Load("Prefabs/Body"));
    // Both poses are changed after instantiation, so the values expected from the copy cannot come
    // from the template: the root would be at x = 0 and the head's scale would be 1.
    body.transform().SetPosition({3, 0, 0});
    body.transform().Find("Head")->SetLocalScale({2, 2, 2});
    GameObject* copy = InstantiateCopy(body);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, &body);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(copy->transform().Find("Head")->localScale().y, 2.0f);
    LogCapture capture;
    // An object made directly in the scene has no template to rebuild, which gives null and a log
    // message instead of an exception.
    EXPECT_EQ(InstantiateCopy(scene.CreateGameObject("Loose")), nullptr);
    EXPECT_TRUE(capture.Contains("not made from a template"));
}
