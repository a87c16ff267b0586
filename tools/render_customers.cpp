// render_customers OUT_DIR [--seated]: pictures of the nine customers for looking
// at them, drawn headless by the game's own renderer.
// Bodies (from their skeleton files and atlases): customer_N.png (a sheet of
// expressions: rest with the eyes turned, blink, laughing, surprised, sad, head
// shake, the photo poses), customer_N_faces.png (the same, close up),
// customer_N_outfits.png (every outfit), customers.png (all nine) and faces.png
// (their faces).
// Seated (with --seated, only these): each customer seated in the salon as the
// game seats one, with its hair from its preset, seen by the salon's main camera
// after its strands have settled: seated_N.png (the main camera's view),
// seated_N_head.png (the head, close up) and seated.png (all nine).
// Portraits (with --portraits, only these): customer_N.png, the seated head at
// the selector's size; assets/ui/portraits/ holds them, made by
// `render_customers assets/ui/portraits --portraits` whenever a customer changes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/customers/CustomerChair.h"
#include "content/customers/CustomerLibrary.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/TempFolder.h"
#include "engine/Template.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/character/CharacterScript.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kPanelWidth = 340, kPanelHeight = 420;

struct Pose {
    const char* animation;
    float time;
    engine::Vector2 eyes;  // the eye bone's offset from rest
};

class Stage {
public:
    Stage(const std::filesystem::path& data, const std::filesystem::path& assets,
          const std::filesystem::path& generated)
        : app_(data, assets), scene_(app_), backend_(engine::SdlRenderBackend::Headless(kPanelWidth, kPanelHeight)) {
        app_.GetResources().AddFolder(generated);
        library_ = std::make_unique<content::CustomerLibrary>(app_.GetResources());
        render_ = &scene_.AddSystem<engine::RenderSystem>(*backend_);
        auto& cam = scene_.CreateObject("camera");
        camera_ = &cam.AddComponent<engine::Camera>();
        Frame(false);
        camera_->backgroundColor = {0.99f, 0.93f, 0.86f, 1};
        camera_->targetTexture = target_;
    }

    bool Ok() const { return backend_ != nullptr; }

    // Seats customer `number` in `clothing` and draws each pose into a row of panels.
    // Frames the whole chair, or just the head for a close look at the face.
    void Frame(bool face) {
        camera_->GetObject().transform.SetPosition({0, face ? 6.3f : 2.3f, -10});
        camera_->orthographicSize = face ? 3.4f : 8.2f;
    }

    engine::Texture Sheet(int number, int clothing, const std::vector<Pose>& poses, int columns) {
        int rows = int((poses.size() + std::size_t(columns) - 1) / std::size_t(columns));
        engine::Texture sheet("sheet", kPanelWidth * columns, kPanelHeight * rows);
        auto data = library_->Skeleton(number);
        if (!data) return sheet;
        auto tmpl = engine::MakeTemplate("customer", [&](engine::SceneObject& o) {
            auto& anim = o.AddComponent<platform::skeleton::SkeletonAnimation>();
            anim.skeletonData = data;
        });
        auto& customer = scene_.Instantiate(*tmpl);
        auto* anim = customer.GetComponent<platform::skeleton::SkeletonAnimation>();
        auto* skeleton = anim->GetSkeleton();
        skeleton->SetSkin(game::CharacterScript::DressedSkin(*data, clothing));
        skeleton->SetSlotsToSetupPose();
        auto* eye = skeleton->FindBone("EYE CTRL");
        for (std::size_t i = 0; i < poses.size(); ++i) {
            anim->GetState()->SetAnimation(poses[i].animation, false, poses[i].time);
            anim->GetState()->Apply(*skeleton);
            eye->SetLocalPosition({eye->Data().x + poses[i].eyes.x, eye->Data().y + poses[i].eyes.y});
            render_->RenderCamera(*camera_);
            int ox = int(i % std::size_t(columns)) * kPanelWidth,
                oy = (rows - 1 - int(i / std::size_t(columns))) * kPanelHeight;
            for (int y = 0; y < kPanelHeight; ++y)
                for (int x = 0; x < kPanelWidth; ++x) sheet.SetPixel(ox + x, oy + y, target_->GetPixel(x, y));
        }
        scene_.Destroy(customer);
        scene_.Step(0);
        return sheet;
    }

private:
    engine::Application app_;
    engine::Scene scene_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::unique_ptr<content::CustomerLibrary> library_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::TextureRef target_ = std::make_shared<engine::Texture>("target", kPanelWidth, kPanelHeight);
};

constexpr int kSeatedSize = 480;
constexpr int kPortraitSize = 240;
constexpr float kSettleSeconds = 1.5f;

void CopyInto(engine::Texture& sheet, const engine::Texture& panel, int ox, int oy) {
    for (int y = 0; y < panel.Height(); ++y)
        for (int x = 0; x < panel.Width(); ++x) sheet.SetPixel(ox + x, oy + y, panel.GetPixel(x, y));
}

// Customer `number` settled in the salon chair as the game seats one, seen by the
// salon's main camera into a square picture of `size` pixels.
class SeatedView {
public:
    SeatedView(engine::Application& app, int number, int size)
        : scene_(app, 1), backend_(engine::SdlRenderBackend::Headless(size, size)) {
        if (!backend_) return;
        render_ = &scene_.AddSystem<engine::RenderSystem>(*backend_, false);
        chair_.emplace(scene_);
        customer_ = chair_->Seat(number, int(kSettleSeconds * 60));
        camera_ = engine::Camera::Main(scene_);
        if (camera_) camera_->targetTexture = view_ = std::make_shared<engine::Texture>("view", size, size);
    }
    bool Ok() const { return render_ && customer_ && camera_; }
    const engine::Texture& Draw() {
        render_->RenderCamera(*camera_);
        return *view_;
    }
    void AimAtHead() {
        engine::Vector3 head = customer_->headBone ? customer_->headBone->transform.Position() : engine::Vector3{};
        camera_->GetObject().transform.SetPosition({head.x, head.y, -10});
        camera_->orthographicSize = 2.8f;
    }

private:
    engine::Scene scene_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    engine::RenderSystem* render_ = nullptr;
    std::optional<content::CustomerChair> chair_;
    game::CharacterScript* customer_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::TextureRef view_;
};

// The main camera's view and a close view of the head; the main view also goes into its panel of `all`.
bool DrawSeated(engine::Application& app, int number, const std::filesystem::path& out, engine::Texture& all) {
    SeatedView seated(app, number, kSeatedSize);
    if (!seated.Ok()) return false;
    const std::string base = "seated_" + std::to_string(number);
    const engine::Texture& view = seated.Draw();
    bool ok = engine::ImageCodec::Save(view, out / (base + ".png"));
    CopyInto(all, view, (number - 1) % 5 * kSeatedSize, (1 - (number - 1) / 5) * kSeatedSize);
    seated.AimAtHead();
    return ok && engine::ImageCodec::Save(seated.Draw(), out / (base + "_head.png"));
}

// The seated head, as the selector shows it before the customer has a last style.
bool DrawPortrait(engine::Application& app, int number, const std::filesystem::path& out) {
    SeatedView seated(app, number, kPortraitSize);
    if (!seated.Ok()) return false;
    seated.AimAtHead();
    return engine::ImageCodec::Save(seated.Draw(), out / ("customer_" + std::to_string(number) + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    const bool seated = argc == 3 && std::string(argv[2]) == "--seated";
    const bool portraits = argc == 3 && std::string(argv[2]) == "--portraits";
    if (argc != 2 && !seated && !portraits) {
        std::fprintf(stderr, "usage: render_customers OUT_DIR [--seated | --portraits]\n");
        return 1;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::path bin = std::filesystem::absolute(argv[0]).parent_path();
    engine::TempFolder scratch("render_customers");
    const std::filesystem::path& data = scratch.Path();
    if (portraits) {
        engine::Application app(data, SALON_SOURCE_DIR "/assets");
        app.GetResources().AddFolder(bin / "generated");
        bool ok = true;
        for (int n = 1; n <= content::CustomerLibrary::kCustomers; ++n) ok = DrawPortrait(app, n, out) && ok;
        std::printf("%s\n", ok ? ("Portraits drawn into " + out.string()).c_str() : "Drawing them failed");
        return ok ? 0 : 2;
    }
    if (seated) {
        engine::Application app(data, SALON_SOURCE_DIR "/assets");
        app.GetResources().AddFolder(bin / "generated");
        engine::Texture all("seated", kSeatedSize * 5, kSeatedSize * 2, {255, 255, 255, 255});
        bool ok = true;
        for (int n = 1; n <= content::CustomerLibrary::kCustomers; ++n) ok = DrawSeated(app, n, out, all) && ok;
        ok = engine::ImageCodec::Save(all, out / "seated.png") && ok;
        std::printf("%s\n", ok ? ("Seated customers drawn into " + out.string()).c_str() : "Drawing them failed");
        return ok ? 0 : 2;
    }
    Stage stage(data, SALON_SOURCE_DIR "/assets", bin / "generated");
    if (!stage.Ok()) return 2;
    const std::vector<Pose> expressions = {{"default", 0.5f, {0, 0}},
                                           {"default", 1.5f, {0.12f, -0.1f}},
                                           {"default blink", 0.1f, {0, 0}},
                                           {"laughing", 0.3f, {0, 0}},
                                           {"surprised", 0.4f, {0.1f, 0}},
                                           {"sad emotion", 0.9f, {-0.1f, 0}},
                                           {"idle with head shake", 0.3f, {0, 0}},
                                           {"PIC POSE 1", 1.0f, {0, 0}},
                                           {"PIC POSE 2", 1.0f, {0, 0}},
                                           {"SURPRISE POSE", 1.0f, {0, 0}},
                                           {"idle 3", 1.0f, {0, 0}},
                                           {"idle 4", 0.3f, {0, 0}}};
    bool ok = true;
    engine::Texture all("customers", kPanelWidth * 5, kPanelHeight * 2, {255, 255, 255, 255});
    engine::Texture faces("faces", kPanelWidth * 5, kPanelHeight * 2, {255, 255, 255, 255});
    for (int n = 1; n <= content::CustomerLibrary::kCustomers; ++n) {
        std::string base = "customer_" + std::to_string(n);
        ok = ok && engine::ImageCodec::Save(stage.Sheet(n, 15, expressions, 6), out / (base + ".png"));
        stage.Frame(true);
        ok = ok && engine::ImageCodec::Save(stage.Sheet(n, 15, expressions, 6), out / (base + "_faces.png"));
        engine::Texture face = stage.Sheet(n, 0, {{"default", 0.5f, {0, 0}}}, 1);
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x)
                faces.SetPixel((n - 1) % 5 * kPanelWidth + x, (1 - (n - 1) / 5) * kPanelHeight + y,
                               face.GetPixel(x, y));
        stage.Frame(false);
        engine::Texture outfits("outfits", kPanelWidth * 5, kPanelHeight);
        int clothing[] = {15, 0, 1, 2, 3};
        for (int i = 0; i < 5; ++i) {
            engine::Texture panel = stage.Sheet(n, clothing[i], {{"default", 0.5f, {0, 0}}}, 1);
            for (int y = 0; y < kPanelHeight; ++y)
                for (int x = 0; x < kPanelWidth; ++x) {
                    outfits.SetPixel(i * kPanelWidth + x, y, panel.GetPixel(x, y));
                    if (i == 0)
                        all.SetPixel((n - 1) % 5 * kPanelWidth + x, (1 - (n - 1) / 5) * kPanelHeight + y,
                                     panel.GetPixel(x, y));
                }
        }
        ok = ok && engine::ImageCodec::Save(outfits, out / (base + "_outfits.png"));
    }
    ok = ok && engine::ImageCodec::Save(all, out / "customers.png");
    ok = ok && engine::ImageCodec::Save(faces, out / "faces.png");
    std::printf("%s\n", ok ? ("Customers drawn into " + out.string()).c_str() : "Drawing the customers failed");
    return ok ? 0 : 2;
}
