/*
 * Runs the service components inside a world, frame by frame, to check what they do together with
 * the static managers. The services template brings up effects, music and analytics and makes the
 * local games service write once per frame, while the sign-in component shows or hides its button
 * to match the sign-in state. State changes are followed by Frame() before their effect is
 * checked, since the components react during a frame. Component types are registered in the setup,
 * before a template or a world object uses them.
 */
#include <gtest/gtest.h>

#include "engine/assets/Fields.h"
#include "engine/assets/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "progress/GameData.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsService.h"
#include "services/LocalGamesService.h"
#include "services/MusicManager.h"
#include "services/RegisterServicesComponents.h"
#include "services/ServicesTestSupport.h"
#include "services/SocialButtonLogin.h"
#include "services/SocialManager.h"
#include "services/SoundEffects.h"
#include "services/ZADidoruDoroDaridu.h"
#include "support/TempDir.h"

namespace {
using servicestest::RecordingGamesService;

class SceneComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Audio::Init(true);
    engine::Preferences::Open(dir.path() / "preferences.json");
    engine::RegisterAudioComponents();
    engine::RegisterUIComponents();
    RegisterServicesComponents();
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override {
    // The world goes first, while preferences, audio and the current service still exist, because
    // components act when they are destroyed: leaving the scene writes pending events, for
    // example.
    world.Clear();
    GamesService::SetCurrent(nullptr);
    engine::Log::SetCapture(false);
    engine::Preferences::Close();
    engine::AudioClip::ClearCache();
    engine::Audio::Shutdown();
    engine::Time::Reset();
  }
  void Frame() { world.Frame(1.0f / 60.0f, false); }

  testsupport::TempDir dir;
  engine::World world;
  RecordingGamesService rec;
};

TEST_F(SceneComponentsTest, TheServicesTemplateBringsUpEffectsMusicAndAnalytics) {
  ASSERT_NE(engine::Templates::Instantiate(world, "Scenes/Services"), nullptr);
  Frame();
  // The template has to come up in silence. Each captured line becomes a failure of its own, so
  // the output shows all of them.
  for (const auto& line : engine::Log::Captured()) ADD_FAILURE() << "logged: " << line;
  ASSERT_NE(SoundEffects::_instance, nullptr);
  ASSERT_NE(MusicManager::instance, nullptr);
  ASSERT_NE(AnalyticsManager::instance, nullptr);
  EXPECT_FALSE(AnalyticsService::IsNull());

  // This reference points into the scene, so it must not be used after world.Clear() below.
  engine::AudioSource& music = *MusicManager::instance->audioSource();
  EXPECT_TRUE(music.loop());
  EXPECT_TRUE(music.ignoreListenerVolume());
  EXPECT_FALSE(music.isPlaying()) << "nothing plays until the game asks";
  MusicManager::PlayMenuMusic();
  EXPECT_TRUE(music.isPlaying());
  SoundEffects::PlayStarThrow(true);
  // Two null clips would also compare equal, so the next check makes sure a clip was really
  // played.
  EXPECT_EQ(SoundEffects::_instance->audioSource->lastOneShot(), SoundEffects::soundList.starThrowWithPower);
  EXPECT_NE(SoundEffects::_instance->audioSource->lastOneShot(), nullptr);

  // Clearing the world must also reset the static instance pointers, or later calls would reach
  // destroyed components.
  world.Clear();
  EXPECT_TRUE(AnalyticsService::IsNull());
  EXPECT_EQ(SoundEffects::_instance, nullptr);
  EXPECT_EQ(MusicManager::instance, nullptr);
}

TEST_F(SceneComponentsTest, InTheSceneTheLocalGamesServiceWritesOncePerFrame) {
  SocialManager::Initialize();
  ASSERT_NE(SocialManager::LocalService(), nullptr);
  // The sign-in happens before the scene is up. Deferral is checked only after the first frame
  // with the template in place.
  SocialManager::SignIn();
  ASSERT_NE(engine::Templates::Instantiate(world, "Scenes/Services"), nullptr);
  Frame();
  EXPECT_TRUE(SocialManager::LocalService()->deferredWrites());
  const std::filesystem::path file = dir.path() / LocalGamesService::kFileName;
  // Each check loads the file into a new service to see the disk and not the memory: 0 before the
  // frame, 4 after it, and 5 once the last event is written by the clearing of the world.
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_ENEMIES_KILLED, 4);
  EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_ENEMIES_KILLED), 0u);
  Frame();
  EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_ENEMIES_KILLED), 4u);
  ZADidoruDoroDaridu::SubmitEvent(GameData::EVENT_ENEMIES_KILLED, 1);
  world.Clear();  // leaving the scene writes what is pending
  EXPECT_EQ(LocalGamesService(file).EventCount(GameData::EVENT_ENEMIES_KILLED), 5u);
  // The fixture's teardown does not shut SocialManager down, so the test that initialized it does
  // so here.
  SocialManager::Shutdown();
}

TEST_F(SceneComponentsTest, TheSignInButtonShowsOnlyUntilASignInSucceeds) {
  GamesService::SetCurrent(&rec);
  engine::GameObject* go = world.CreateGameObject("SignIn");
  auto* image = go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  // Added after the image and the button, which it picks up from its own object straight away; the
  // checks below run before any frame.
  auto* login = go->AddComponent<SocialButtonLogin>();
  EXPECT_EQ(login->button, button);
  EXPECT_EQ(login->buttonImage, image);
  Frame();
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(image->enabled());

  rec.authenticateAnswer = false;
  // Calls the method by its name, and the frame after it lets the component apply the new state.
  go->SendMessage("SignInButton");
  Frame();
  EXPECT_TRUE(button->enabled()) << "a failed sign-in shows the button again";
  EXPECT_EQ(engine::Preferences::GetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, -1), 0);

  rec.authenticateAnswer = true;
  go->SendMessage("SignInButton");
  Frame();
  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(image->enabled());

  // Signed in already: the button starts no second sign-in.
  rec.calls.clear();
  login->SignInButton();
  EXPECT_TRUE(rec.calls.empty());

  // Signed in with the stored flag cleared meanwhile: still hidden while signed in.
  engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 0);
  Frame();
  EXPECT_FALSE(button->enabled());
  // A sign-out shows the button again.
  engine::Preferences::SetInt(SocialManager::SOCIAL_SIGNED_IN_KEY, 1);
  SocialManager::SignOut();
  Frame();
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(image->enabled());
}

TEST_F(SceneComponentsTest, TheSignedInPartShowsWhileSignedInAndAButtonBelowIsHiddenWhole) {
  GamesService::SetCurrent(&rec);
  engine::GameObject* root = world.CreateGameObject("SocialLogin");
  engine::GameObject* go = world.CreateGameObject("SignInButton", &root->transform());
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  engine::GameObject* label = world.CreateGameObject("Label", &go->transform());
  engine::GameObject* signedIn = world.CreateGameObject("SignedIn", &root->transform());
  auto login = std::make_unique<SocialButtonLogin>();
  engine::Templates::Deserialize(*login, engine::Fields(nlohmann::json{{"button", "SocialLogin/SignInButton"},
                                                                       {"buttonImage", "SocialLogin/SignInButton"},
                                                                       {"signedInObject", "SocialLogin/SignedIn"}},
                                                        "test"));
  // Ownership moves to the object on the next line, so a plain pointer is kept for the checks.
  SocialButtonLogin* loginPtr = login.get();
  root->AddComponent(std::move(login));
  ASSERT_EQ(loginPtr->signedInObject, signedIn);
  Frame();
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(label->activeInHierarchy());
  EXPECT_FALSE(signedIn->activeSelf());

  root->SendMessage("SignInButton");
  Frame();
  // The button sits on a child object here, so the whole child goes inactive and takes its label
  // with it. In the test above it shares an object with the login component, and only the button
  // and image are disabled.
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(label->activeInHierarchy());
  EXPECT_TRUE(signedIn->activeSelf());

  SocialManager::SignOut();
  Frame();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(button->enabled());
  EXPECT_FALSE(signedIn->activeSelf());
}

}  // namespace
