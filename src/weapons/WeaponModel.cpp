#include "weapons/WeaponModel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "platform/render/SharedPrimitives.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::Render::Material;
// Models share their parts' meshes by shape: a loadout rebuilt at a respawn makes no geometry.
namespace SharedPrimitives = Engine::Render::SharedPrimitives;

const Vector3 kSkin{0.86f, 0.66f, 0.52f};
const Vector3 kSleeve{0.16f, 0.18f, 0.21f};
const Vector3 kGlove{0.10f, 0.10f, 0.11f};
// A cylinder stands along Y; turned by this it lies along the barrel.
const Vector3 kAlongZ{90.0f, 0.0f, 0.0f};
const Vector3 kAlongX{0.0f, 0.0f, 90.0f};

Material Surface(Vector3 color, float grain) {
  Material m;
  m.color = {color, 1.0f};
  if (grain > 0.0f) {
    // A faint value noise keeps large flat faces from reading as plastic on a small screen.
    m.texture = Engine::Render::ProceduralTexture::Noise;
    m.secondColor = {color * (1.0f - grain), 1.0f};
    m.textureScale = 60.0f;
  }
  return m;
}

// How far a form's body sits below its line of sight, metres. Aimed, the sights are on the view
// axis and the body below them fills the lower middle of the view; long guns that aim through
// open sights stand them on risers so the receiver, the stock and the hands sit lower.
float SightRise(WeaponForm form) {
  switch (form) {
    case WeaponForm::Rifle:
    case WeaponForm::MachineGun: return 0.03f;
    case WeaponForm::Launcher: return 0.05f;
    default: return 0.0f;
  }
}

// Adds parts of one form under its pose. Positions are in model space before the look's length
// and bulk, which scale the whole body object; the body and the hands sit the form's sight rise
// below the pose's line of sight.
class ModelBuilder {
 public:
  ModelBuilder(GameObject& pose, const WeaponLook& look, int layer, WeaponHands hands, WeaponMeshes meshes)
      : layer_(layer), showHands_(hands == WeaponHands::Shown), meshes_(meshes == WeaponMeshes::Built), scale_(look.bulk, look.bulk, look.length),
        rise_(SightRise(look.form)), body_(Node("Body", pose, {0.0f, -rise_, 0.0f})), hands_(pose),
        bodyMat_(Surface(look.body, 0.18f)), metalMat_(Surface(look.metal, 0.10f)), accentMat_(Surface(look.accent, 0.15f)) {
    body_.transform().SetLocalScale(scale_);
    parts_.pose = pose;
  }

  GameObject& Body() { return body_; }
  // The sight rise in body space (the body is scaled by the look's bulk).
  float BodyRise() const { return rise_ / scale_.y; }
  const Material& BodyMat() const { return bodyMat_; }
  const Material& Metal() const { return metalMat_; }
  const Material& Accent() const { return accentMat_; }

  GameObject& Node(const char* name, GameObject& parent, Vector3 position = {}, Vector3 euler = {}) {
    GameObject& node = GameObject::Create(name, &parent.transform());
    node.SetLayer(layer_);
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalEulerAngles(euler);
    return node;
  }
  GameObject& Box(GameObject& parent, Vector3 size, Vector3 position, const Material& material, Vector3 euler = {}) {
    GameObject& part = Node("Part", parent, position, euler);
    if (meshes_) part.AddComponent<Engine::Render::MeshRenderer>(SharedPrimitives::Box(size), material);
    return part;
  }
  // A cylinder along Z (the barrel's axis) unless turned otherwise.
  GameObject& Tube(GameObject& parent, float radius, float length, Vector3 position, const Material& material,
                   Vector3 euler = kAlongZ) {
    GameObject& part = Node("Part", parent, position, euler);
    if (meshes_) part.AddComponent<Engine::Render::MeshRenderer>(SharedPrimitives::Cylinder(radius, length, 16), material);
    return part;
  }
  GameObject& Ball(GameObject& parent, float radius, Vector3 position, const Material& material) {
    GameObject& part = Node("Part", parent, position);
    if (meshes_) part.AddComponent<Engine::Render::MeshRenderer>(SharedPrimitives::Sphere(radius, 16, 10), material);
    return part;
  }

  // A gloved hand with its sleeve running back and out of view; `side` is +1 right, -1 left. The
  // hands sit under the pose, outside the scaled body, so they keep their size on every weapon;
  // `position` is in body space and follows the body's proportions.
  GameObject& Hand(const char* name, Vector3 position, float side, Vector3 euler = {}) {
    GameObject& hand = Node(name, hands_, position * scale_ + Vector3{0.0f, -rise_, 0.0f}, euler);
    (side > 0.0f ? parts_.rightHand : parts_.leftHand) = hand;
    if (!showHands_) return hand;  // only the point the holder's own hand goes to
    Box(hand, {0.05f, 0.075f, 0.085f}, {0.0f, 0.0f, 0.0f}, Surface(kGlove, 0.1f));
    Box(hand, {0.03f, 0.035f, 0.05f}, {-side * 0.028f, 0.015f, 0.02f}, Surface(kSkin, 0.05f));  // thumb
    // The left arm reaches far forward on a long gun: it drops more steeply, so its sleeve leaves
    // the view below the sights rather than crossing it.
    const float drop = side < 0.0f ? -68.0f : -58.0f;
    GameObject& forearm = Node("Forearm", hand, {side * 0.03f, -0.11f, -0.08f}, {drop, side * 15.0f, 0.0f});
    Box(forearm, {0.07f, 0.07f, 0.26f}, {}, Surface(kSleeve, 0.2f));
    return hand;
  }

  void Muzzle(Vector3 position) { parts_.muzzle = Node("Muzzle", body_, position); }
  void Port(Vector3 position) { parts_.ejectionPort = Node("EjectionPort", body_, position); }
  // The shell a shell-by-shell reload carries in; hidden until the reload shows it.
  void Shell(float radius, float length, const Material& material) {
    GameObject& shell = Tube(hands_, radius, length, {}, material);
    shell.SetActive(false);
    parts_.shell = shell;
  }

  WeaponModelParts parts_;

 private:
  int layer_;
  bool showHands_;
  bool meshes_;  // false: bare parts, no meshes
  Vector3 scale_;
  float rise_;
  GameObject& body_;
  GameObject& hands_;
  Material bodyMat_, metalMat_, accentMat_;
};

// Rear and front posts the eye lines up when aiming, standing the form's sight rise above the body.
void IronSights(ModelBuilder& b, float rearZ, float frontZ) {
  const float rise = b.BodyRise();
  for (float side : {-1.0f, 1.0f}) {
    b.Box(b.Body(), {0.004f, 0.02f + rise, 0.008f}, {side * 0.011f, rise * 0.5f - 0.011f, rearZ}, b.Metal());
  }
  b.Box(b.Body(), {0.005f, 0.02f, 0.006f}, {0.0f, rise - 0.012f, frontZ}, b.Metal());
  if (rise > 0.0f) b.Box(b.Body(), {0.012f, rise, 0.014f}, {0.0f, rise * 0.5f - 0.022f, frontZ}, b.Metal());  // tower
}

void BuildPistol(ModelBuilder& b) {
  GameObject& body = b.Body();
  GameObject& slide = b.Box(body, {0.032f, 0.034f, 0.19f}, {0.0f, -0.04f, 0.32f}, b.Metal());
  b.parts_.action = slide;
  b.parts_.actionTravel = {0.0f, 0.0f, -0.045f};
  b.Box(slide, {0.022f, 0.01f, 0.008f}, {0.0f, 0.02f, -0.085f}, b.Metal());  // rear sight
  b.Box(slide, {0.006f, 0.012f, 0.008f}, {0.0f, 0.02f, 0.088f}, b.Metal());  // front sight
  b.Box(body, {0.03f, 0.024f, 0.17f}, {0.0f, -0.068f, 0.325f}, b.BodyMat());
  b.Box(body, {0.01f, 0.03f, 0.05f}, {0.0f, -0.088f, 0.30f}, b.BodyMat());  // trigger guard
  GameObject& grip = b.Box(body, {0.03f, 0.105f, 0.045f}, {0.0f, -0.12f, 0.245f}, b.BodyMat(), {16.0f, 0.0f, 0.0f});
  b.Box(grip, {0.034f, 0.07f, 0.034f}, {0.0f, 0.0f, 0.0f}, b.Accent());  // grip panels
  b.parts_.magazine = b.Box(grip, {0.024f, 0.1f, 0.032f}, {0.0f, -0.012f, 0.0f}, b.Metal());
  b.Muzzle({0.0f, -0.045f, 0.42f});
  b.Port({0.02f, -0.035f, 0.34f});
  b.Hand("RightHand", {0.0f, -0.12f, 0.235f}, 1.0f, {16.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {-0.035f, -0.13f, 0.25f}, -1.0f, {16.0f, 0.0f, -20.0f});
}

// The furniture every long gun shares: pistol grip, trigger guard and a stock that runs back out
// of view.
void GripAndStock(ModelBuilder& b, float stockDrop, float stockHeight) {
  b.Box(b.Body(), {0.032f, 0.095f, 0.042f}, {0.0f, -0.125f, 0.25f}, b.BodyMat(), {18.0f, 0.0f, 0.0f});
  b.Box(b.Body(), {0.01f, 0.025f, 0.06f}, {0.0f, -0.09f, 0.29f}, b.Metal());
  // Only the front of the stock shows; the rest runs to the shoulder under the view.
  b.Box(b.Body(), {0.04f, stockHeight, 0.1f}, {0.0f, -0.075f - stockDrop, 0.15f}, b.BodyMat(), {-8.0f, 0.0f, 0.0f});
}

void BuildRifle(ModelBuilder& b) {
  GameObject& body = b.Body();
  b.Box(body, {0.046f, 0.06f, 0.28f}, {0.0f, -0.055f, 0.33f}, b.Metal());      // receiver
  b.Box(body, {0.02f, 0.012f, 0.26f}, {0.0f, -0.02f, 0.34f}, b.Metal());       // rail
  b.Box(body, {0.052f, 0.052f, 0.22f}, {0.0f, -0.055f, 0.57f}, b.BodyMat());   // handguard
  b.Tube(body, 0.011f, 0.22f, {0.0f, -0.05f, 0.78f}, b.Metal());
  b.Tube(body, 0.016f, 0.045f, {0.0f, -0.05f, 0.9f}, b.Metal());               // flash hider
  IronSights(b, 0.22f, 0.66f);
  b.parts_.magazine = b.Box(body, {0.028f, 0.15f, 0.06f}, {0.0f, -0.15f, 0.40f}, b.Accent(), {-12.0f, 0.0f, 0.0f});
  b.parts_.action = b.Box(body, {0.014f, 0.014f, 0.03f}, {0.03f, -0.04f, 0.27f}, b.Metal());  // charging handle
  b.parts_.actionTravel = {0.0f, 0.0f, -0.06f};
  GripAndStock(b, 0.02f, 0.075f);
  b.Muzzle({0.0f, -0.05f, 0.93f});
  b.Port({0.03f, -0.05f, 0.34f});
  b.Hand("RightHand", {0.0f, -0.125f, 0.24f}, 1.0f, {18.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {-0.01f, -0.095f, 0.56f}, -1.0f, {0.0f, 0.0f, -25.0f});
}

void BuildMachineGun(ModelBuilder& b) {
  GameObject& body = b.Body();
  b.Box(body, {0.07f, 0.08f, 0.34f}, {0.0f, -0.07f, 0.33f}, b.Metal());         // receiver
  b.Box(body, {0.074f, 0.02f, 0.22f}, {0.0f, -0.025f, 0.30f}, b.BodyMat());     // feed cover
  b.Tube(body, 0.03f, 0.36f, {0.0f, -0.065f, 0.67f}, b.BodyMat());               // barrel shroud
  for (float z : {0.55f, 0.66f, 0.77f}) b.Tube(body, 0.033f, 0.015f, {0.0f, -0.065f, z}, b.Metal());
  b.Tube(body, 0.015f, 0.16f, {0.0f, -0.065f, 0.92f}, b.Metal());
  for (float side : {-1.0f, 1.0f}) {
    b.Box(body, {0.009f, 0.009f, 0.22f}, {side * 0.018f, -0.105f, 0.72f}, b.Metal());  // folded bipod
  }
  IronSights(b, 0.21f, 0.82f);
  b.parts_.magazine = b.Box(body, {0.09f, 0.11f, 0.12f}, {-0.055f, -0.14f, 0.35f}, b.Accent());  // ammunition box
  b.parts_.action = b.Box(body, {0.016f, 0.016f, 0.035f}, {0.045f, -0.06f, 0.30f}, b.Metal());
  b.parts_.actionTravel = {0.0f, 0.0f, -0.07f};
  GripAndStock(b, 0.03f, 0.09f);
  b.Muzzle({0.0f, -0.065f, 1.0f});
  b.Port({0.04f, -0.07f, 0.33f});
  b.Hand("RightHand", {0.0f, -0.125f, 0.24f}, 1.0f, {18.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {-0.02f, -0.12f, 0.6f}, -1.0f, {0.0f, 0.0f, -30.0f});
}

void BuildShotgun(ModelBuilder& b) {
  GameObject& body = b.Body();
  b.Box(body, {0.05f, 0.066f, 0.2f}, {0.0f, -0.058f, 0.30f}, b.Metal());   // receiver
  b.Tube(body, 0.016f, 0.5f, {0.0f, -0.038f, 0.65f}, b.Metal());            // barrel
  b.Tube(body, 0.012f, 0.4f, {0.0f, -0.072f, 0.60f}, b.Metal());            // tube magazine
  b.Ball(body, 0.006f, {0.0f, -0.018f, 0.89f}, b.Accent());                 // bead sight
  GameObject& pump = b.Box(body, {0.052f, 0.045f, 0.15f}, {0.0f, -0.07f, 0.55f}, b.BodyMat());
  b.parts_.action = pump;
  b.parts_.actionTravel = {0.0f, 0.0f, -0.08f};
  for (float z : {-0.05f, 0.0f, 0.05f}) b.Box(pump, {0.056f, 0.008f, 0.012f}, {0.0f, -0.01f, z}, b.Accent());  // ribs
  b.Box(body, {0.04f, 0.012f, 0.01f}, {0.0f, -0.028f, 0.21f}, b.Metal());  // rear notch
  GripAndStock(b, 0.03f, 0.095f);
  b.Shell(0.01f, 0.065f, b.Accent());
  b.Muzzle({0.0f, -0.038f, 0.91f});
  b.Port({0.03f, -0.05f, 0.31f});
  b.Hand("RightHand", {0.0f, -0.125f, 0.24f}, 1.0f, {18.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {-0.01f, -0.095f, 0.55f}, -1.0f, {0.0f, 0.0f, -25.0f});
}

void BuildSniper(ModelBuilder& b) {
  GameObject& body = b.Body();
  b.Box(body, {0.045f, 0.055f, 0.30f}, {0.0f, -0.065f, 0.30f}, b.Metal());    // receiver
  b.Box(body, {0.05f, 0.05f, 0.32f}, {0.0f, -0.08f, 0.58f}, b.BodyMat());     // forestock
  b.Tube(body, 0.0105f, 0.56f, {0.0f, -0.055f, 0.72f}, b.Metal());
  b.Box(body, {0.034f, 0.026f, 0.055f}, {0.0f, -0.055f, 1.01f}, b.Metal());   // muzzle brake
  // The scope: the line of sight runs through its tube.
  b.Tube(body, 0.02f, 0.28f, {0.0f, 0.0f, 0.32f}, b.BodyMat());
  b.Tube(body, 0.027f, 0.05f, {0.0f, 0.0f, 0.17f}, b.BodyMat());
  b.Tube(body, 0.03f, 0.06f, {0.0f, 0.0f, 0.48f}, b.BodyMat());
  Material lens;
  lens.color = {0.25f, 0.45f, 0.75f, 1.0f};
  lens.emission = {0.1f, 0.2f, 0.35f};
  b.Tube(body, 0.026f, 0.004f, {0.0f, 0.0f, 0.512f}, lens);
  for (float z : {0.25f, 0.40f}) b.Box(body, {0.016f, 0.03f, 0.02f}, {0.0f, -0.03f, z}, b.Metal());  // rings
  GameObject& bolt = b.Node("Bolt", body, {0.03f, -0.055f, 0.22f});
  b.Tube(bolt, 0.005f, 0.05f, {0.02f, 0.0f, 0.0f}, b.Metal(), kAlongX);
  b.Ball(bolt, 0.011f, {0.045f, -0.005f, 0.0f}, b.Metal());
  b.parts_.action = bolt;
  b.parts_.actionTravel = {0.0f, 0.0f, -0.07f};
  b.parts_.magazine = b.Box(body, {0.03f, 0.06f, 0.07f}, {0.0f, -0.115f, 0.34f}, b.Accent());
  GripAndStock(b, 0.04f, 0.11f);
  b.Shell(0.007f, 0.06f, b.Accent());
  b.Muzzle({0.0f, -0.055f, 1.05f});
  b.Port({0.03f, -0.06f, 0.30f});
  b.Hand("RightHand", {0.0f, -0.125f, 0.24f}, 1.0f, {18.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {-0.01f, -0.12f, 0.58f}, -1.0f, {0.0f, 0.0f, -25.0f});
}

void BuildLauncher(ModelBuilder& b) {
  GameObject& body = b.Body();
  b.Tube(body, 0.042f, 0.34f, {0.0f, -0.075f, 0.58f}, b.BodyMat());           // barrel
  b.Tube(body, 0.045f, 0.02f, {0.0f, -0.075f, 0.75f}, b.Accent());
  b.Tube(body, 0.066f, 0.14f, {0.0f, -0.085f, 0.34f}, b.Accent());            // revolving drum
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 60.0f * Engine::Deg2Rad;
    b.Tube(body, 0.018f, 0.145f, {std::cos(a) * 0.048f, -0.085f + std::sin(a) * 0.048f, 0.34f}, b.Metal());
  }
  b.Box(body, {0.03f, 0.02f, 0.5f}, {0.0f, -0.02f, 0.42f}, b.Metal());        // top frame
  IronSights(b, 0.26f, 0.64f);
  b.Box(body, {0.032f, 0.1f, 0.036f}, {0.0f, -0.15f, 0.56f}, b.BodyMat());    // fore grip
  b.parts_.round = b.Ball(body, 0.036f, {0.0f, -0.075f, 0.755f}, b.Accent());
  GripAndStock(b, 0.01f, 0.07f);
  b.Muzzle({0.0f, -0.075f, 0.78f});
  b.Port({0.05f, -0.08f, 0.34f});
  b.Hand("RightHand", {0.0f, -0.125f, 0.24f}, 1.0f, {18.0f, 0.0f, 0.0f});
  b.Hand("LeftHand", {0.0f, -0.15f, 0.56f}, -1.0f, {0.0f, 0.0f, -10.0f});
}

void BuildKnife(ModelBuilder& b) {
  GameObject& knife = b.Node("Knife", b.Body(), {0.0f, -0.1f, 0.28f}, {-35.0f, -12.0f, 0.0f});
  b.Box(knife, {0.024f, 0.028f, 0.11f}, {0.0f, 0.0f, 0.0f}, b.BodyMat());     // handle
  b.Box(knife, {0.05f, 0.012f, 0.012f}, {0.0f, 0.0f, 0.06f}, b.Accent());     // guard
  b.Box(knife, {0.006f, 0.032f, 0.16f}, {0.0f, 0.002f, 0.145f}, b.Metal());   // blade
  b.Box(knife, {0.004f, 0.02f, 0.04f}, {0.0f, 0.006f, 0.235f}, b.Metal(), {-25.0f, 0.0f, 0.0f});  // tip
  b.Muzzle({0.0f, 0.0f, 0.45f});
  b.Port({0.0f, -0.1f, 0.28f});
  b.Hand("RightHand", {0.0f, -0.1f, 0.28f}, 1.0f, {-35.0f, -12.0f, 0.0f});
}

void BuildGrenade(ModelBuilder& b) {
  GameObject& grenade = b.Node("Grenade", b.Body(), {0.0f, -0.08f, 0.3f});
  b.Ball(grenade, 0.036f, {}, b.BodyMat());
  for (float y : {-0.012f, 0.012f}) b.Tube(grenade, 0.037f, 0.006f, {0.0f, y, 0.0f}, b.Accent(), {});
  b.Tube(grenade, 0.013f, 0.03f, {0.0f, 0.042f, 0.0f}, b.Metal(), {});        // fuse
  b.Box(grenade, {0.01f, 0.06f, 0.014f}, {0.02f, 0.03f, 0.0f}, b.Metal(), {0.0f, 0.0f, -15.0f});  // lever
  b.parts_.pin = b.Tube(grenade, 0.014f, 0.004f, {-0.02f, 0.05f, 0.0f}, b.Accent(), kAlongX);
  b.parts_.round = grenade;
  b.Muzzle({0.0f, -0.08f, 0.34f});
  b.Port({0.0f, -0.08f, 0.3f});
  b.Hand("RightHand", {0.02f, -0.115f, 0.29f}, 1.0f, {10.0f, 0.0f, 15.0f});
  b.Hand("LeftHand", {-0.16f, -0.2f, 0.22f}, -1.0f, {0.0f, 0.0f, -20.0f});
}

}  // namespace

WeaponModelParts BuildWeaponModel(GameObject& weapon, const WeaponLook& look, Vector3 hipPosition, WeaponHands hands,
                                  WeaponMeshes meshes) {
  GameObject& pose = GameObject::Create("Model", &weapon.transform());
  pose.SetLayer(weapon.Layer());
  pose.transform().SetLocalPosition(hipPosition + Vector3{0.0f, 0.0f, kModelReach});
  ModelBuilder builder(pose, look, weapon.Layer(), hands, meshes);
  switch (look.form) {
    case WeaponForm::Pistol: BuildPistol(builder); break;
    case WeaponForm::Rifle: BuildRifle(builder); break;
    case WeaponForm::Shotgun: BuildShotgun(builder); break;
    case WeaponForm::Sniper: BuildSniper(builder); break;
    case WeaponForm::MachineGun: BuildMachineGun(builder); break;
    case WeaponForm::Launcher: BuildLauncher(builder); break;
    case WeaponForm::Knife: BuildKnife(builder); break;
    case WeaponForm::Grenade: BuildGrenade(builder); break;
  }
  return builder.parts_;
}
