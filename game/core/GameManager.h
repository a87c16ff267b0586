// GameManager: the hub of the salon scene, reached through Instance(). It holds
// what the designers wire into the scene (the screens and their controls, the
// tool root `game`, the strand template `hairPiece`, the hair textures and colour
// tables, the customer templates, sounds, the photo cameras) and the state shared
// by strands, tools, accessories and menus. At start it builds the three hair
// materials every strand shares.
// The play flow (GameManagerPlayFlow.cpp) seats a customer and sends it away in
// routines with fixed waits; isLoading is set from the press to the routine's
// last step, and meanwhile the back key, the selector's cards and interstitials
// hold off. Leaving writes the customer's last state (GameManagerPhotos.cpp): a
// picture and the style beside it in "Photos/Last/", one set per customer.
// Each frame it measures the frame rate while a customer is seated (an
// "average_fps" event every 300 s of it), keeps the loading overlay, the
// selector's back button and the gallery's empty notice current, and answers
// the back key for the screen in front. Progress reaches the preference store
// through SaveEverything; a run that ends with a customer seated saves it first.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/accessories/AccessoryItem.h"
#include "game/core/Singleton.h"
#include "platform/gallery/PictureGallery.h"
#include "platform/share/FileSharer.h"

namespace game {

class SalonTool;

class GameManager : public Singleton<GameManager> {
public:
    enum class ColorType : std::int32_t { BASE = 0, SHADOW = 1, HIGHLIGHT = 2 };

    // Seconds of play with a customer seated between two frame-rate reports.
    static constexpr float kFpsReportSeconds = 300;

    // Touches this frame (read by the accessories); the touches as they were at start.
    std::int32_t touchCount = 0;
    std::vector<engine::Touch> touches;

    // The one-shot effect source (braiding, the salon's ambient sounds).
    engine::Handle<engine::AudioSource> soundEffect;

    // The root object that carries the tool components.
    engine::Handle<engine::SceneObject> game;

    // One colour per HairScript::HairColor value, indexed by the value.
    std::vector<engine::Color> baseColors;
    std::vector<engine::Color> shadowColors;
    std::vector<engine::Color> highlightColors;
    // Colouring paints only the highlight layer.
    bool colorOnlyHighlight = false;

    engine::TextureRef hairAtlas;
    engine::TextureRef stubbleTexture;
    engine::TextureRef transparentTexture;

    // The hair strand template (HairScript on its root).
    engine::TemplateRef hairPiece;

    // Built at start from the strand template's base material.
    engine::MaterialRef stubbleMaterial;
    engine::MaterialRef transparentMaterial;
    engine::MaterialRef hairAtlasMaterial;

    // The camera the salon is seen through.
    engine::Handle<engine::SceneObject> MainCamera;
    // The salon ambience source, given ambientSound when a customer sits down.
    engine::Handle<engine::AudioSource> ambientSfx;
    engine::AudioClipRef ambientSound, unlockSound, musicLoop, pressPlay, slideScreenSound, photoTakeSound,
        doubleCoinSound;

    // The screens and their controls: the main menu, its settings panel and scroll
    // bar; the editing screen, its back button and the tool bar's scroll content;
    // the photo screen and its picture; the gallery, its scroll bar and the notice
    // shown while it is empty; the customer selector, its scroll view and back
    // button; the overlay shown while loading.
    engine::Handle<engine::SceneObject> mainUI;
    engine::Handle<engine::SceneObject> settingsUI;
    engine::Handle<engine::SceneObject> scrollBar;
    engine::Handle<engine::SceneObject> gameCanvas;
    engine::Handle<engine::SceneObject> backFromPlaying;
    engine::Handle<engine::SceneObject> contentScroll;
    engine::Handle<engine::SceneObject> photoUI;
    engine::Handle<engine::SceneObject> photoUIPopUpImage;
    engine::Handle<engine::SceneObject> photoGalleryUI;
    engine::Handle<engine::SceneObject> photoGalleryUIScrollBar;
    engine::Handle<engine::SceneObject> noPhotoYetUI;
    engine::Handle<engine::SceneObject> characterSelectorUI;
    engine::Handle<engine::SceneObject> characterScroll;
    engine::Handle<engine::SceneObject> characterBackButton;
    engine::Handle<engine::SceneObject> loadingUI;
    // The buy-with-coins dialog, and the messages for too few coins and for no
    // rewarded video (each plays on its Animator's trigger "noAd").
    engine::Handle<engine::SceneObject> coinPurchaseUI;
    engine::Handle<engine::SceneObject> noCoinsMessage;
    engine::Handle<engine::SceneObject> noAdMessage;

    // The photo cameras (with the watermark, and without it) and the watermark;
    // what they captured last (tempPhoto is what is stored).
    engine::Handle<engine::Camera> Camera;
    engine::Handle<engine::Camera> CameraNoWatermark;
    engine::Handle<engine::SceneObject> watermarkGO;
    engine::TextureRef tempPhoto;
    engine::TextureRef tempPhotoNoWatermark;
    // The wall clock the pictures are named by (local time); a test sets its own.
    std::function<std::time_t()> wallClock = [] { return std::time(nullptr); };
    // The photo screen's picture and the camera tool's own small copy of it; the
    // flash played over the screens at the shutter; the camera tool (its button,
    // with the animator trigger "takePhoto").
    engine::Handle<engine::SceneObject> photoImage;
    engine::Handle<engine::SceneObject> toolPhotoSprite;
    engine::TemplateRef cameraFlash;
    engine::Handle<engine::SceneObject> cameraTool;
    // The gallery entry template (PhotoPrefab, with a ShareButton below it) and
    // the scroll content the entries are made under.
    engine::TemplateRef photoPrefab;
    engine::Handle<engine::SceneObject> parentObject;
    // The device's picture gallery every photo is copied to, and the way a photo
    // is shared; none of either in a scene that has no way out (a test).
    std::shared_ptr<platform::gallery::PictureGallery> pictureGallery;
    // The album of the device's gallery the game's pictures go into.
    static constexpr const char* kAlbumName = "Pellory Hair Salon";
    std::shared_ptr<platform::share::FileSharer> fileSharer;
    // The main menu's "continue the last style" button and its picture.
    engine::Handle<engine::SceneObject> loadLastButton;
    engine::Handle<engine::SceneObject> loadLastButtonPhoto;
    // The sprites of the latest portrait or thumbnail load; the gallery entries.
    std::vector<engine::SpriteRef> LoadedTexture;
    std::vector<engine::Handle<engine::SceneObject>> InstancedPhotos;
    // Carries the pool of cut pieces.
    engine::Handle<engine::SceneObject> hairPool;

    // The customer templates, addressed 1-based by customer number.
    std::vector<engine::TemplateRef> characterPrefab;
    // The customer in the chair; none on the menu.
    engine::Handle<engine::SceneObject> character;
    // The accessory menu items; a position in this list is the accessory index of the style files.
    std::vector<engine::Handle<engine::SceneObject>> accessoryObjects;

    // The accessory being dragged, or none; cleared each frame unless accessoryDragged.
    engine::Handle<engine::SceneObject> draggedItem;
    // An accessory drag has begun; cleared each frame while nothing is dragged.
    bool selected = false;
    bool accessoryDragged = false;
    // A colour picker of the clothing menu is open.
    bool colorMenuOpen = false;
    // A hair colour was chosen on the tool bar.
    bool colorSelected = false;
    // The clothing number the accessories read; the manager never changes it.
    std::int32_t clothingID = 0;
    // Request: refill and re-draw the accessory menus on the next frame.
    bool randomizeItems = false;

    // --- Accessories (GameManagerAccessories.cpp) ---
    // The catalogue by category, in catalogue order (a menu entry's index).
    std::vector<AccessoryItemRef> hatAccessories, necklaceAccessories, scarfAccessories, earringAccessories,
        clothingAccessories, freeClothingAccessories, vipClothingAccessories, braidAccessories, glassesAccessories,
        maskAccessories;
    // Per category the items unlocked by default and the others (FillRandomizableLists).
    std::vector<AccessoryItemRef> unlockedClothes, vipClothes, unlockedHats, vipHats, unlockedGlasses, vipGlasses,
        unlockedMasks, vipMasks, unlockedEarrings, vipEarrings;
    // The item each pile of accessoryObjects offered at start, in that order.
    std::vector<AccessoryItemRef> accessories;
    // Rebuilds the ten default and second lists from the catalogue.
    void FillRandomizableLists();
    // The catalogue's item of that id, or none.
    AccessoryItemRef FindAccessory(std::string_view id) const;
    // --- end of accessories ---

    // Photo names ("snap_{time}_{customer}") of the selected photo and of the last state.
    std::string photoName;
    std::string lastPhotoName;
    // Customer number last played; customer number to open.
    std::int32_t lastSelectedDoll = 0;
    std::int32_t dollToSelect = 0;
    // The next customer loads its last saved style / the style of the selected photo.
    bool loadLast = false;
    bool loadFromPhotos = false;
    // The application is paused; it has lost the focus.
    bool isPaused = false;
    bool isNotOnFocus = false;
    // The pointer is over the editing screen's back button.
    bool overBackbutton = false;
    bool isPhotoLoadingInProgress = false;
    // Sound on; every start begins with sound on.
    bool toggleSound = true;
    // Every object whose audio source follows the sound setting.
    std::vector<engine::Handle<engine::SceneObject>> audioSources;
    // The settings' sound button (an Image) and its two faces.
    engine::Handle<engine::SceneObject> soundButton;
    engine::SpriteRef soundOn;
    engine::SpriteRef soundOff;
    // The settings' calm button (an Image) and its two faces.
    engine::Handle<engine::SceneObject> calmButton;
    engine::SpriteRef calmOn;
    engine::SpriteRef calmOff;
    // A customer is being seated or released; shows the loading overlay and holds
    // back the back key and interstitials.
    bool isLoading = false;
    // No tool in hand and no menu of the editing screen open; recomputed every frame.
    bool nothingSelected = true;

    // 1 / smoothed frame time, refreshed every frame.
    float smoothTime = 0;
    // Frames counted and seconds accumulated with a customer seated, and their average.
    float fpsCounter = 0;
    float avgFps = 0;
    float deltaTime = 0;

    // The table entry at the colour index; magenta for an unknown colour type
    // (and, so that a bad index never reads past a table, for an index it lacks).
    engine::Color GetHairColor(int index, ColorType type) const;
    void ColorOnlyHighlight(bool value) { colorOnlyHighlight = value; }

    // Position of the object in accessoryObjects, -1 if absent.
    std::int32_t GetAccessoryIndex(const engine::SceneObject* accessoryObject) const;

    // Creates customer n (1-based) at the manager's position and wires it to the
    // salon; a number without a template is logged and seats nobody.
    void InstantiateCharacter(std::int32_t n);
    // Every salon tool on `game` takes the customer as its characterSpine.
    void WireToolsTo(engine::SceneObject& customer);
    // Every tool's per-customer progress starts again.
    void ResetToolProgression();
    // A tool is in hand, or a menu of the editing screen is open.
    bool ToolOrMenuOpen() const;
    // Puts the tool in hand down and closes the editing screen's menus.
    void PutToolsAway();
    // The seated customer's clothing number (its presetSkin).
    void SetClothing(std::int32_t id);
    // The pointer is over the UI, and not over the customer with a tool in hand.
    bool IsPointerOverUI() const;

    // Seats customer d fresh in clothing `skin` (a selector entry without a last style).
    void PressPlay(std::int32_t d, std::int32_t skin);
    // Seats lastSelectedDoll with its last saved style (the main menu's continue button).
    void LoadLast();
    // Seats dollToSelect with the style saved beside photo photoName.
    void LoadFromPhoto();
    // Saves the customer's picture, style and progress, then returns to the main menu.
    void BackButton();
    // Sends the customer away and shows the main menu (the end of BackButton).
    void BackToMainUI();
    // From the photo screen back to the editing screen.
    void BackToEditingHair();
    void BackFromGallery();
    void OpenCharacterSelectorUI();
    void CloseCharacterSelectorUI();

    // The camera tool's shutter: pays the photo reward once a visit, takes the
    // photo, stores it with the style beside it and shows it on the photo screen.
    void CameraClick();
    // Captures the photo and shows it on the photo screen, with the flash (none in calm mode).
    void ShootPicture();
    // Shows the gallery with one entry per stored photo, newest first.
    void OpenPhotoGallery();
    // Makes the gallery entries (they load their pictures as they come into view).
    void LoadImages();
    // The photo cameras render into tempPhoto and tempPhotoNoWatermark.
    void Capture();
    // Writes tempPhoto as the customer's last-state picture (backButton) and makes
    // it the customer's portrait. The PNG is packed and written on a worker; the
    // style saved beside it (SaveHair) waits for it. A photo (not backButton) is
    // copied to the device's gallery first, then written to "Photos/".
    void SavePhotoToGallery(bool backButton);
    // Names the picture ("snap_{time}_{customer}") and returns its full path. A
    // photo never takes the name of one already stored: a second photo in the
    // same second is named by the next free second.
    std::string SnapshotName(bool backButton);
    // The seated customer writes its style beside the picture just named.
    void SaveHair(bool backButton);
    // Reads the last states: the customers' portraits, lastPhotoName,
    // lastSelectedDoll and the continue button's picture.
    void LoadThumbnail();
    void SetCharSelectPortrait(const std::string& path, std::int32_t characterIndex);
    // The continue button shows the newest picture, or hides without one.
    void SetLastSavedThumnail();
    // Appends the PNG at `path` to LoadedTexture as a centred sprite, if it reads.
    void LoadSprite(const std::string& path);

    void OpenSettingsUI();
    void CloseSettingsUI();
    // Flips the sound setting: the sound button's face and every audio source of audioSources.
    void ToggleSounds();
    // --- Calm mode (GameManagerCalm.cpp; the rules are in CalmMode.h) ---
    bool CalmModeOn() const;
    // Flips calm mode, stores it and applies it at once.
    void ToggleCalmMode();
    // The scene's sounds and screen animations, the music and the calm button's
    // face follow the stored switch (at start and after each flip).
    void ApplyCalmMode();
    // Bound to the editing screen's back button's pointer enter and exit.
    void IsPointerOverBackButton(bool over) { overBackbutton = over; }

    // Writes the progress (level, experience, coins, what was bought) to the preference store now.
    void SaveEverything();
    // The accessory piles pop in again (after a pause; after the focus returns, those shrunk to nothing).
    void ReplayAccessoryScaleIn(bool onlyHidden);
    // Sends the average frame rate ("average_fps", rounded half to even) and starts a new measurement.
    void MeasureAvgFPS();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    // The run ends with a customer seated: its style, picture and progress are saved first.
    void OnApplicationQuit() override;

private:
    // The lists are sorted and every pile draws its first item.
    void StartAccessories();
    // The pile refill request, the menus on the main menu, the back button while an item is in flight.
    void AccessoryFrameStep();
    // The salon tools on `game`.
    std::vector<SalonTool*> Tools() const;
    enum class Seating { Fresh, LastStyle, FromPhoto };
    engine::Routine SeatRoutine(Seating how, std::int32_t d, std::int32_t skin);
    engine::Routine BackRoutine();
    // What the back routine saves, without its waits.
    void SaveCustomer();
    void ShowMainMenu();
    void ReportHomeScreen();
    void SetPhotoEnable(bool on);
    bool PhotoScreenShown() const;
    // Customer `customer`'s selector entry shows `sprite` and reopens the last state at `path`.
    void ShowPortrait(const std::string& path, std::int32_t customer, const engine::SpriteRef& sprite);
    // Waits for the last-state picture's worker; false (logged) when it was not written.
    bool LastStatePictureWritten();
    // Older last-state pictures of the customer leaving, removed once its new set is written.
    std::vector<std::filesystem::path> staleLastState_;
    // The last-state picture just written did not replace one of the same name.
    bool lastStateIsNew_ = false;
    // Copies the photo just taken to the device's gallery, then writes it to "Photos/".
    void SavePhoto();
    // The photo just taken is on disk (its style is saved beside it only then).
    bool photoWritten_ = false;
    // The last-state picture being packed and written: true once it is on disk.
    std::future<bool> lastStateWrite_;

    // Plays `clip` on the music source, unless it is the music and calm mode is on.
    void PlayOnMusicSource(const engine::AudioClipRef& clip);
    engine::AudioSource* MusicSource() const;

    void BuildHairMaterials();
    void MeasureFrame();
    void ShowLoadingOverlay();
    void OnBackKey();
    void ResetScrollBar();
};

}  // namespace game
