/*
 * Turns one vehicle record into a complete car tree in the runtime's template store. The record is
 * read into VehicleContent and checked before any object is made; then the body model is built,
 * and its exhaust positions, wheels, lamps and roof height place or feed the parts that follow.
 * Sounds and particle systems are created next, so that the VehicleController can be given handles
 * to them. The engine feed, finish sensor and body effects come after the controller because each
 * points back to it. The police car gets a light bar and siren as a last step.
 */
#include "app/scenes/VehicleTemplate.h"

#include <iterator>

#include "app/content/ContentChecks.h"
#include "app/scenes/CarModel.h"
#include "cameras/CarEffects.h"
#include "cameras/FinishTrigger.h"
#include "cameras/PoliceLights.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LayeredEngineSound.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/ImpulseSource.h"
#include "platform/view/Light.h"
#include "platform/view/MeshShape.h"
#include "platform/view/ParticleSystem.h"
#include "vehicle/CarHelp.h"
#include "vehicle/MobileSetRPMToSlider.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

using game::CarHelp::BodyRotationAxis;
using platform::Color;
using platform::Vec3;

// The members of a Vehicle object in the content, with the content's defaults.
struct VehicleContent {
  std::string carId;
  game::CarHelp::CarInfo carInfo;
  std::vector<game::CarHelp::Gear> gears;
  int32_t selectedDashboard = 0;
  float rotationOffset = 0;
  BodyRotationAxis wheelsRotationAxis = BodyRotationAxis::X;
  float bodyRotationSpeed = 0.5f;
  float drivingRotation = -1.5f;
  float brakingRotation = 1.5f;
  float engineVolume = 1.0f;  // the volume of the engine source in the template
  float targetEngineVolume = 1.0f;
  int32_t randomNitroChance = 90;
  float startNitroTimeout = 1;
  Color bodyColor = Color::Bytes(200, 30, 30);  // appearance only
  CarModel model;                               // appearance only

  // The quoted names are the keys looked up in the content. A new member has to be listed here
  // and, if the controller needs it, also copied in BuildVehicleTemplate.
  void Describe(platform::Fields f) {
    f("carId", carId)("carInfo", carInfo)("gears", gears)("selectedDashboard", selectedDashboard)(
        "rotationOffset", rotationOffset)("wheelsRotationAxis", wheelsRotationAxis)(
        "bodyRotationSpeed", bodyRotationSpeed)("drivingRotation", drivingRotation)(
        "brakingRotation", brakingRotation)("engineVolume", engineVolume)(
        "targetEngineVolume", targetEngineVolume)("randomNitroChance", randomNitroChance)(
        "startNitroTimeout", startNitroTimeout)("bodyColor", bodyColor)("model", model);
  }
};

// Compared exactly with carId, so "Police" would get no light bar.
constexpr std::string_view kPoliceCarId = "police";

// The position is relative to the parent, so a lamp placed under the light bar moves with the bar.
platform::SceneObject& Child(platform::SceneObject& parent, const char* name, Vec3 position) {
  platform::SceneObject& child = parent.scene().CreateObject(name, &parent);
  child.transform().SetLocalPosition(position);
  return child;
}

void AddShape(platform::SceneObject& node, platform::ShapeKind kind, Vec3 size, Color color) {
  auto& shape = node.AddComponent<platform::MeshShape>();
  shape.shape = kind;
  shape.size = size;
  shape.color = color;
}

// Two red and two blue lamps on a bar across the roof, and the siren with its clips. Each lamp
// is a light with a glass of its own that glows while the light is on.
void AddPoliceLights(platform::SceneObject& root, platform::Runtime& runtime, float roofHeight,
                     float cabinOffset) {
  platform::SceneObject& bar = Child(root, "Light Bar", {0, roofHeight + 0.06f, cabinOffset});
  AddShape(bar, platform::ShapeKind::Box, {1.3f, 0.08f, 0.3f}, Color::Bytes(30, 30, 34));
  auto& lights = root.AddComponent<game::PoliceLights>();
  // Makes one lamp under the bar and returns a handle to its light. The outer glasses are centred
  // at 0.5 and are 0.28 wide, so they reach 0.64 and just fit the bar's half width of 0.65.
  auto lamp = [&](const char* name, float x, Color color) {
    platform::SceneObject& node = Child(bar, name, {x, 0.1f, 0});
    auto& light = node.AddComponent<platform::Light>();
    light.color = color;
    light.intensity = 3;
    light.range = 8;
    // Lamps start dark; PoliceLights holds the handles through which they are switched.
    light.SetEnabled(false);
    auto& glass = node.AddComponent<platform::MeshShape>();
    glass.size = {0.28f, 0.14f, 0.26f};
    // The unlit glass is a dim shade of the lamp colour and the glow a paler one, capped at 1.
    // Blue, about (0, 0.24, 1), gives glass of (0, 0.08, 0.35) and a glow of (0.25, 0.49, 1),
    // where the last channel would otherwise be 1.25.
    glass.color = {color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1};
    glass.glowWith = &light;
    glass.glowColor = {std::min(1.0f, color.r + 0.25f), std::min(1.0f, color.g + 0.25f),
                       std::min(1.0f, color.b + 0.25f), 1};
    return platform::Handle<platform::Light>(&light);
  };
  const Color blue = Color::Bytes(0, 60, 255);
  lights.RedLights = {lamp("Red Lamp L", -0.5f, Color::Red()),
                      lamp("Red Lamp R", -0.2f, Color::Red())};
  lights.BlueLights = {lamp("Blue Lamp L", 0.2f, blue), lamp("Blue Lamp R", 0.5f, blue)};
  auto& siren = Child(bar, "Siren", {}).AddComponent<platform::AudioSource>();
  siren.loop = true;
  siren.volume = 0.5f;
  lights.policeAudioSource = &siren;
  // Both clips go to the lights component; the siren source itself is given none here.
  lights.policeAudioClips = {
      &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::Siren),
      &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::SirenYelp)};
}

// Exhaust flames point backwards from a pipe and stay with it: short, bright and added
// light; nitro (the car's own rule) makes them longer and wider.
platform::ParticleSystem& AddFlame(platform::SceneObject& root, const char* name, Vec3 at) {
  platform::SceneObject& node = Child(root, name, at);
  // The half turn about the vertical axis makes the particles leave towards the rear of the car.
  node.transform().SetLocalEulerAngles({0, 180, 0});
  auto& flame = node.AddComponent<platform::ParticleSystem>();
  flame.startLifetime = 0.41f;
  flame.startSize = 0.2f;
  flame.startSpeed = 2.2f;
  flame.emissionRate = 40;
  flame.spreadAngle = 6;
  // Particles move with the node, so the flame stays at the pipe at speed. The smoke does not set
  // this and trails behind.
  flame.localSpace = true;
  flame.endSize = 0.35f;
  flame.additive = true;
  // At 40 a second living 0.41 s, about 16 particles exist at once, so the cap leaves room for a
  // stronger flame.
  flame.maxParticles = 80;
  flame.startColor = Color::Bytes(255, 150, 50, 230);
  return flame;
}

// Exhaust smoke left behind on the road: grey puffs that grow and fade.
platform::ParticleSystem& AddSmoke(platform::SceneObject& root, Vec3 at) {
  platform::SceneObject& node = Child(root, "Exhaust Smoke", at);
  node.transform().SetLocalEulerAngles({-20, 180, 0});
  auto& smoke = node.AddComponent<platform::ParticleSystem>();
  smoke.startLifetime = 1.4f;
  smoke.startSize = 0.35f;
  smoke.startSpeed = 1.2f;
  smoke.emissionRate = 14;
  smoke.spreadAngle = 30;
  smoke.endSize = 4;
  // The positive y value makes the puffs drift upwards rather than fall.
  smoke.gravity = {0, 0.5f, 0};
  smoke.maxParticles = 120;
  smoke.startColor = Color::Bytes(190, 190, 195, 110);
  return smoke;
}

// Speed lines: thin streaks rushing past the car, seen from the cameras behind it.
platform::ParticleSystem& AddSpeedLines(platform::SceneObject& root) {
  // Streaks start 14 ahead of the car and fly backwards. At speed 60 for 0.35 s they cover 21, so
  // they end about 7 behind the car's origin.
  platform::SceneObject& node = Child(root, "Speed Lines", {0, 1.2f, 14});
  node.transform().SetLocalEulerAngles({0, 180, 0});
  auto& lines = node.AddComponent<platform::ParticleSystem>();
  // The lines stay off when the car appears; the controller receives them as speedLinesParticle.
  lines.playOnAwake = false;
  lines.startLifetime = 0.35f;
  lines.startSpeed = 60;
  lines.startSize = 0.09f;
  lines.emissionRate = 110;
  lines.spreadAngle = 16;
  lines.stretch = 0.08f;
  lines.localSpace = true;
  lines.additive = true;
  lines.maxParticles = 80;
  lines.startColor = Color::Bytes(235, 245, 255, 230);
  return lines;
}

}  // namespace

// Reads, checks and then builds, in that order, so a record that fails to read leaves no
// half-built car in the store. The returned root belongs to the runtime's templates.
platform::SceneObject& BuildVehicleTemplate(platform::Runtime& runtime, platform::JsonValue vehicle,
                                            const std::string& file, const std::string& path,
                                            std::vector<std::string>& warnings) {
  VehicleContent content;
  platform::JsonRecordReader reader(vehicle, file, platform::JsonReadPolicy::Content(), path);
  // Requirements are registered before Read, which is the call that goes through the record.
  reader.Require("carId");
  reader.Require("gears", 1);
  reader.Read(content);
  warnings.insert(warnings.end(), reader.warnings().begin(), reader.warnings().end());
  CheckCarTemplate(
      {content.carInfo, content.gears, content.selectedDashboard, content.startNitroTimeout}, file,
      path);

  // Must run before the model is built and before the finish sensor takes its width and length, so
  // that the drawn car and its sensor use the same values.
  for (const std::string& held : ClampCarModel(content.model))
    warnings.push_back(file + ": " + path + ".model: " + held);

  platform::SceneObject& root = runtime.templates().CreateObject(content.carId);
  root.AddComponent<platform::ImpulseSource>();
  // The returned parts supply the exhaust positions, body, wheels, tail lamps and roof height used
  // below.
  CarModelParts model = BuildCarModel(runtime, root, content.model, content.bodyColor, path);

  auto& engine = Child(root, "Engine Sound", {}).AddComponent<platform::AudioSource>();
  engine.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::EngineLoop);
  engine.loop = true;
  // The source starts at engineVolume, while the controller gets targetEngineVolume separately;
  // the two may differ.
  engine.volume = content.engineVolume;
  // The gear and nitro sources get no clip here. Their clips are handed to the controller beside
  // them.
  auto& gearSound = Child(root, "Gear Sound", {}).AddComponent<platform::AudioSource>();
  auto& nitroSound = Child(root, "Nitro Sound", {}).AddComponent<platform::AudioSource>();
  nitroSound.loop = true;

  platform::ParticleSystem& flame1 = AddFlame(root, "Exhaust Flame L", model.exhaustLeft);
  platform::ParticleSystem& flame2 = AddFlame(root, "Exhaust Flame R", model.exhaustRight);
  // Halfway between the pipes: with exhausts at x = -0.5 and 0.5 the smoke leaves at x = 0, so one
  // system serves both.
  platform::ParticleSystem& smoke =
      AddSmoke(root, model.exhaustLeft * 0.5f + model.exhaustRight * 0.5f);
  platform::ParticleSystem& speedLines = AddSpeedLines(root);

  auto& car = root.AddComponent<game::VehicleController>();
  car.carId = content.carId;
  car.carInfo = content.carInfo;
  car.gears = content.gears;
  car.selectedDashboard = content.selectedDashboard;
  car.rotationOffset = content.rotationOffset;
  car.wheelsRotationAxis = content.wheelsRotationAxis;
  car.bodyRotationSpeed = content.bodyRotationSpeed;
  car.drivingRotation = content.drivingRotation;
  car.brakingRotation = content.brakingRotation;
  car.targetEngineVolume = content.targetEngineVolume;
  car.randomNitroChance = content.randomNitroChance;
  car.startNitroTimeout = content.startNitroTimeout;
  // The body node, not the root, so the sounds, flames and finish sensor under the root do not
  // turn with it.
  car.rotationPart = &model.body->transform();
  car.wheels = model.wheels;
  car.engineAudioSource = &engine;
  car.switchGearAudioSource = &gearSound;
  car.nitroAudioSource = &nitroSound;
  car.switchGearAudioClip =
      &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::GearClick);
  car.nitroAudioClip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::NitroHiss);
  car.particleSystemShift1 = &flame1;
  car.particleSystemShift2 = &flame2;
  car.speedLinesParticle = &speedLines;

  // The layered engine sound follows the player's engine speed.
  platform::SceneObject& layers = Child(root, "Engine Layers", {});
  // Under the engine source, so its perfect-shift swell stands out.
  layers.AddComponent<platform::LayeredEngineSound>().volume = 0.5f;
  // Links the controller to the layered sound: it reads from the car and drives the object holding
  // the layers.
  auto& feed = root.AddComponent<game::MobileSetRPMToSlider>();
  feed.controllerObject = &layers;
  feed.vehicleController = &car;

  // The sensor that notices the finish line.
  platform::SceneObject& sensor = Child(root, "Finish Sensor", {0, 0.75f, 0});
  // The node is 0.75 up and the box 1.5 high, so it reaches from the root's ground level to 1.5.
  // As a trigger it reports overlaps without pushing anything.
  auto& sensorBox = sensor.AddComponent<platform::BoxCollider>();
  sensorBox.isTrigger = true;
  sensorBox.size = {content.model.width, 1.5f, content.model.length};
  sensor.AddComponent<game::FinishTrigger>().vehicleController = &car;

  // What the car's state shows on its body: the tilt, the lamps, the smoke.
  auto& effects = root.AddComponent<game::CarEffects>();
  effects.vehicleController = &car;
  // The same transform the controller holds as rotationPart, so changes to how either one turns
  // the body concern both.
  effects.body = &model.body->transform();
  effects.tailLamps = model.tailLamps;
  effects.smoke = &smoke;

  if (content.carId == kPoliceCarId)
    AddPoliceLights(root, runtime, model.roofHeight, content.model.cabinOffset);
  return root;
}

}  // namespace app
