/*
 * Builds models from JSON templates and checks the object tree that results. A template passes
 * through Prefabs::FromJson and Instantiate, after which the Model component offers its parts by
 * name and its renderers as a list. The tests look at where pivots and meshes end up, at
 * rebuilding after the part list changes, and at the error text for a faulty part. The component
 * types must be registered before any template is read.
 */
#include "engine/render/model.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        Time::Reset();
        scene.MakeActive();
    }
    // Covers the layouts that matter: Body and Head are parents, Snout is a leaf, and LegFL has a
    // pivot apart from its centre. Positions are in model space even for nested parts, and colours
    // appear both as hex text and as an array.
    static json PigTemplate() {
        return json::parse(R"({
          "name": "Pig", "components": [ { "type": "Model", "parts": [
            { "name": "Body", "mesh": "sphere", "color": "#F4A6B5", "position": [0, 0.6, 0], "scale": [1, 0.9, 1.3] },
            { "name": "Head", "parent": "Body", "mesh": "sphere", "position": [0, 0.9, 0.7], "scale": 0.7 },
            { "name": "Snout", "parent": "Head", "mesh": "cylinder", "color": [0.9, 0.5, 0.6], "position": [0, 0.85, 1.05],
              "rotation": [90, 0, 0], "scale": [0.3, 0.1, 0.2] },
            { "name": "LegFL", "mesh": "cylinder", "position": [-0.3, 0.2, 0.4], "pivot": [-0.3, 0.4, 0.4], "scale": [0.2, 0.4, 0.2] }
          ] } ] })");
    }
    Scene scene;
};

}  // namespace

TEST_F(ModelTest, BuildsOneRendererPerPartWithPivotsForParentsAndHinges) {
    GameObject& pig = Instantiate(Prefabs::FromJson("Pig", PigTemplate()));
    Model* model = pig.GetComponent<Model>();
    ASSERT_TRUE(model);
    // Four parts give four renderers although there are more objects than that: a pivot with a
    // separate mesh child carries no renderer of its own.
    ASSERT_EQ(model->renderers().size(), 4u);

    // Body is a parent: an unscaled pivot with its mesh on a child.
    Transform* body = model->FindPart("Body");
    ASSERT_TRUE(body);
    // If the pivot carried the scale (1, 0.9, 1.3), Head and Snout would inherit the stretch.
    EXPECT_EQ(body->localScale(), Vec3::one);
    Transform* bodyMesh = body->Find("BodyMesh");
    ASSERT_TRUE(bodyMesh);
    EXPECT_EQ(bodyMesh->localScale(), Vector3(1, 0.9f, 1.3f));
    EXPECT_EQ(bodyMesh->GetComponent<MeshRenderer>()->material.color, Color::FromHex(0xF4A6B5));

    // Children sit under their parent's pivot, where the template put them in model space.
    Transform* head = model->FindPart("Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->parent(), body);
    EXPECT_NEAR(glm::distance(head->position(), Vector3(0, 0.9f, 0.7f)), 0.0f, 1e-5f);
    Transform* snout = model->FindPart("Snout");
    EXPECT_EQ(snout->parent(), head);
    EXPECT_EQ(snout->localScale(), Vector3(0.3f, 0.1f, 0.2f));  // a leaf part keeps its scale itself
    EXPECT_NEAR(glm::distance(snout->position(), Vector3(0, 0.85f, 1.05f)), 0.0f, 1e-5f);

    // A hinge: the leg turns around its hip, so its mesh hangs below the pivot.
    Transform* leg = model->FindPart("LegFL");
    EXPECT_NEAR(glm::distance(leg->position(), Vector3(-0.3f, 0.4f, 0.4f)), 0.0f, 1e-5f);
    // The pivot is at height 0.4 and the part's centre at 0.2, so the mesh hangs 0.2 below the
    // hinge.
    EXPECT_NEAR(glm::distance(leg->Find("LegFLMesh")->position(), Vector3(-0.3f, 0.2f, 0.4f)), 0.0f, 1e-5f);
}

TEST_F(ModelTest, RebuildReplacesPartsAndSetColorTints) {
    GameObject& pig = Instantiate(Prefabs::FromJson("Pig", PigTemplate()));
    Model& model = *pig.GetComponent<Model>();
    model.SetColor(Color::Blue(), "Head");
    // Head has a child part, so its renderer is on HeadMesh and not on the pivot that FindPart
    // returns.
    EXPECT_EQ(model.FindPart("Head")->Find("HeadMesh")->GetComponent<MeshRenderer>()->material.color, Color::Blue());
    const std::size_t before = scene.objectCount();
    // LegFL is the last part in the template. Editing the list changes nothing in the scene until
    // Build runs.
    model.parts.pop_back();
    model.Build();
    EXPECT_EQ(model.renderers().size(), 3u);
    // The leg's pivot and mesh object both go, and the count must already be lower when Build
    // returns.
    EXPECT_LT(scene.objectCount(), before);
    EXPECT_EQ(model.FindPart("LegFL"), nullptr);
}

// One faulty part as JSON text, with the field path that the error message must contain.
struct BadPart {
    const char* part;
    const char* field;
};
class ModelErrorTest : public ModelTest, public ::testing::WithParamInterface<BadPart> {};

TEST_P(ModelErrorTest, BadPartNamesTheFileAndField) {
    // nlohmann turns a brace list of pairs that start with a string into an object, so the lists
    // are marked with json::array.
    json t = {{"name", "Bad"}, {"components", json::array({{{"type", "Model"}, {"parts", json::array()}}})}};
    // A valid part comes first, so the faulty one has index 1 and the message must name the right
    // element, not just the first.
    t["components"][0]["parts"].push_back(json::parse(R"({"name": "Body", "mesh": "sphere"})"));
    t["components"][0]["parts"].push_back(json::parse(GetParam().part));
    try {
        Instantiate(Prefabs::FromJson("Prefabs/Bad", t));
        FAIL() << "expected an AssetError";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bad"), std::string::npos) << e.what();
    }
}

// The cases are an unknown mesh, a parent that does not exist, a missing mesh and a scale of the
// wrong type. The missing field is reported under its own path, like a bad value.
INSTANTIATE_TEST_SUITE_P(Parts, ModelErrorTest,
                         ::testing::Values(BadPart{R"({"mesh": "teapot"})", "parts[1].mesh"},
                                           BadPart{R"({"mesh": "box", "parent": "Nobody"})", "parts[1].parent"},
                                           BadPart{R"({"color": "#FF0000"})", "parts[1].mesh"},
                                           BadPart{R"({"mesh": "box", "scale": "big"})", "parts[1].scale"}));
