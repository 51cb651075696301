#include "app/scenes/VehicleTemplate.h"

#include <iterator>

#include "app/content/ContentChecks.h"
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

  void Describe(platform::Fields f) {
    f("carId", carId)("carInfo", carInfo)("gears", gears)("selectedDashboard", selectedDashboard)(
        "rotationOffset", rotationOffset)("wheelsRotationAxis", wheelsRotationAxis)(
        "bodyRotationSpeed", bodyRotationSpeed)("drivingRotation", drivingRotation)(
        "brakingRotation", brakingRotation)("engineVolume", engineVolume)(
        "targetEngineVolume", targetEngineVolume)("randomNitroChance", randomNitroChance)(
        "startNitroTimeout", startNitroTimeout)("bodyColor", bodyColor);
  }
};

constexpr std::string_view kPoliceCarId = "police";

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

// Two red and two blue lamps on the roof and the siren with its clips.
void AddPoliceLights(platform::SceneObject& root, platform::Runtime& runtime) {
  platform::SceneObject& bar = Child(root, "Light Bar", {0, 1.9f, -0.3f});
  auto& lights = root.AddComponent<game::PoliceLights>();
  auto lamp = [&](const char* name, float x, Color color) {
    auto& light = Child(bar, name, {x, 0, 0}).AddComponent<platform::Light>();
    light.color = color;
    light.intensity = 3;
    light.range = 8;
    light.SetEnabled(false);
    return platform::Handle<platform::Light>(&light);
  };
  const Color blue = Color::Bytes(0, 60, 255);
  lights.RedLights = {lamp("Red Lamp L", -0.6f, Color::Red()),
                      lamp("Red Lamp R", -0.2f, Color::Red())};
  lights.BlueLights = {lamp("Blue Lamp L", 0.2f, blue), lamp("Blue Lamp R", 0.6f, blue)};
  auto& siren = Child(bar, "Siren", {}).AddComponent<platform::AudioSource>();
  siren.loop = true;
  siren.volume = 0.5f;
  lights.policeAudioSource = &siren;
  lights.policeAudioClips = {
      &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::Siren),
      &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::SirenYelp)};
}

// Exhaust flames point backwards; nitro lengthens and widens them.
platform::ParticleSystem& AddFlame(platform::SceneObject& root, const char* name, float x) {
  platform::SceneObject& node = Child(root, name, {x, 0.4f, -2.3f});
  node.transform().SetLocalEulerAngles({0, 180, 0});
  auto& flame = node.AddComponent<platform::ParticleSystem>();
  flame.startLifetime = 0.41f;
  flame.startSize = 0.2f;
  flame.startSpeed = 3;
  flame.emissionRate = 30;
  flame.startColor = Color::Bytes(255, 140, 30);
  return flame;
}

platform::ParticleSystem& AddSpeedLines(platform::SceneObject& root) {
  platform::SceneObject& node = Child(root, "Speed Lines", {0, 1.2f, 8});
  node.transform().SetLocalEulerAngles({0, 180, 0});
  auto& lines = node.AddComponent<platform::ParticleSystem>();
  lines.playOnAwake = false;
  lines.startLifetime = 0.4f;
  lines.startSpeed = 40;
  lines.startSize = 0.05f;
  lines.emissionRate = 60;
  lines.spreadAngle = 40;
  return lines;
}

}  // namespace

platform::SceneObject& BuildVehicleTemplate(platform::Runtime& runtime, platform::JsonValue vehicle,
                                            const std::string& file, const std::string& path,
                                            std::vector<std::string>& warnings) {
  VehicleContent content;
  platform::JsonRecordReader reader(vehicle, file, platform::JsonReadPolicy::Content(), path);
  reader.Require("carId");
  reader.Require("gears", 1);
  reader.Read(content);
  warnings.insert(warnings.end(), reader.warnings().begin(), reader.warnings().end());
  CheckCarTemplate(
      {content.carInfo, content.gears, content.selectedDashboard, content.startNitroTimeout}, file,
      path);

  platform::SceneObject& root = runtime.templates().CreateObject(content.carId);
  root.AddComponent<platform::ImpulseSource>();

  platform::SceneObject& body = Child(root, "Body", {0, 0.75f, 0});
  AddShape(body, platform::ShapeKind::Box, {1.9f, 0.8f, 4.4f}, content.bodyColor);
  platform::SceneObject& cabin = Child(body, "Cabin", {0, 0.6f, -0.3f});
  AddShape(cabin, platform::ShapeKind::Box, {1.6f, 0.5f, 2.0f}, Color::Bytes(40, 40, 50));

  // The wheel node spins about the car's axes; its tyre lies on its side below it.
  static constexpr Vec3 kWheelPlaces[] = {
      {-0.95f, 0.35f, 1.4f}, {0.95f, 0.35f, 1.4f}, {-0.95f, 0.35f, -1.4f}, {0.95f, 0.35f, -1.4f}};
  static constexpr const char* kWheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  std::vector<platform::Handle<platform::Transform>> wheels;
  for (size_t i = 0; i < std::size(kWheelPlaces); ++i) {
    platform::SceneObject& wheel = Child(root, kWheelNames[i], kWheelPlaces[i]);
    platform::SceneObject& tyre = Child(wheel, "Tyre", {});
    tyre.transform().SetLocalEulerAngles({0, 0, 90});
    AddShape(tyre, platform::ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, Color::Bytes(20, 20, 20));
    wheels.emplace_back(&wheel.transform());
  }

  auto& engine = Child(root, "Engine Sound", {}).AddComponent<platform::AudioSource>();
  engine.clip = &platform::LoadOrSynthesize(runtime, platform::SynthesizedClip::EngineLoop);
  engine.loop = true;
  engine.volume = content.engineVolume;
  auto& gearSound = Child(root, "Gear Sound", {}).AddComponent<platform::AudioSource>();
  auto& nitroSound = Child(root, "Nitro Sound", {}).AddComponent<platform::AudioSource>();
  nitroSound.loop = true;

  platform::ParticleSystem& flame1 = AddFlame(root, "Exhaust Flame L", -0.5f);
  platform::ParticleSystem& flame2 = AddFlame(root, "Exhaust Flame R", 0.5f);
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
  car.rotationPart = &body.transform();
  car.wheels = std::move(wheels);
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
  layers.AddComponent<platform::LayeredEngineSound>();
  auto& feed = root.AddComponent<game::MobileSetRPMToSlider>();
  feed.controllerObject = &layers;
  feed.vehicleController = &car;

  // The sensor that notices the finish line.
  platform::SceneObject& sensor = Child(root, "Finish Sensor", {0, 0.75f, 0});
  auto& sensorBox = sensor.AddComponent<platform::BoxCollider>();
  sensorBox.isTrigger = true;
  sensorBox.size = {1.9f, 1.5f, 4.4f};
  sensor.AddComponent<game::FinishTrigger>().vehicleController = &car;

  if (content.carId == kPoliceCarId) AddPoliceLights(root, runtime);
  return root;
}

}  // namespace app
