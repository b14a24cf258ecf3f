#include "shell/sounds/sound_catalogue.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/audio.h"
#include "platform/synth/loudness.h"
#include "platform/synth/peak_limiter.h"

namespace gg {
namespace {

using Layout = CatalogueLayout;

// Soundboard ---------------------------------------------------------------
// Twenty kinds of fart, each in five takes. Sound i of the board is take
// i / 20 of kind i % 20, so every page of ten holds ten different kinds.
const std::array<FartParams, 20> kKinds{{
    // squeak: short, high, tight lips
    {.length = 0.28f, .pitchStart = 520, .pitchEnd = 640, .flap = 0.6f, .rest = -0.35f, .hiss = 0.05f, .bodyHz = 1000, .biteHz = 3200, .brightness = 7000},
    // rumble: long, low, loose; heard through its harmonics
    {.length = 2.4f, .drive = 1.4f, .flutterHz = 4, .flutter = 0.3f, .pitchStart = 50, .pitchEnd = 45, .flap = 3.0f, .rest = 0.1f, .hiss = 0.2f, .bodyHz = 300, .biteHz = 900, .bodyRing = 0.7f, .brightness = 2500},
    // wet splat
    {.length = 0.7f, .release = 0.15f, .pitchStart = 70, .pitchEnd = 55, .rest = 0.15f, .hiss = 0.35f, .wet = 160, .bodyHz = 560, .biteHz = 1300},
    // dry rasp: hard, bright and rough, never breaking
    {.length = 0.9f, .pitchStart = 95, .pitchEnd = 85, .jitter = 0.18f, .flap = 4.0f, .rest = -0.05f, .hiss = 0.25f, .hissHz = 2500, .bodyHz = 750, .biteHz = 2500, .body = 0.4f, .brightness = 6000},
    // stutter: broken at random
    {.length = 1.4f, .sputter = 9, .sputterGap = 0.05f, .pitchStart = 85, .pitchEnd = 80, .flap = 1.5f, .bodyHz = 420, .biteHz = 1800},
    // rising
    {.length = 1.2f, .pitchStart = 60, .pitchEnd = 240, .glide = 0.8f, .flap = 1.2f, .bodyHz = 560, .biteHz = 1800},
    // falling, like a balloon letting go
    {.length = 1.5f, .pitchStart = 320, .pitchEnd = 70, .glide = 0.6f, .rest = -0.15f, .bodyHz = 750, .biteHz = 1300},
    // toot: steady and tuneful
    {.length = 0.6f, .flutter = 0.02f, .pitchStart = 160, .pitchEnd = 158, .jitter = 0.005f, .flap = 0.6f, .hiss = 0.05f, .bodyHz = 560, .biteHz = 2500, .bodyRing = 0.9f},
    // machine gun: even bursts, fast
    {.length = 1.6f, .puffs = 12, .pitchStart = 110, .pitchEnd = 100, .flap = 2.5f, .bodyHz = 750, .biteHz = 1800},
    // tiny puff: short and high
    {.length = 0.18f, .attack = 0.01f, .release = 0.05f, .drive = 0.6f, .pitchStart = 300, .pitchEnd = 260, .rest = 0.1f, .hiss = 0.3f, .bodyHz = 1000, .biteHz = 2500},
    // silent but deadly: below the buzz, all hiss
    {.length = 1.6f, .attack = 0.12f, .release = 0.4f, .drive = 0.1f, .rest = 0.3f, .hiss = 1.0f, .hissHz = 1800, .body = 0.2f},
    // tuba
    {.length = 1.8f, .pitchStart = 55, .pitchEnd = 50, .flap = 1.2f, .bodyHz = 300, .biteHz = 1300, .bodyRing = 0.85f, .brightness = 3000},
    // motorboat: a low buzz chopped into putts
    {.length = 2.0f, .flutterHz = 11, .flutter = 0.9f, .pitchStart = 45, .pitchEnd = 45, .flap = 3.0f, .bodyHz = 420, .biteHz = 900},
    // wobble: a slow, deep sway of the push
    {.length = 1.3f, .flutterHz = 4, .flutter = 0.8f, .pitchStart = 130, .pitchEnd = 125, .jitter = 0.12f, .bodyHz = 560, .biteHz = 900},
    // creaky door: tight, rough and slow
    {.length = 1.5f, .pitchStart = 70, .pitchEnd = 95, .jitter = 0.25f, .flap = 4.0f, .rest = -0.3f, .bodyHz = 1000, .biteHz = 1800, .body = 0.7f},
    // bubble bath
    {.length = 1.6f, .drive = 0.6f, .pitchStart = 60, .pitchEnd = 58, .rest = 0.2f, .hiss = 0.5f, .wet = 300, .bodyHz = 420, .biteHz = 2500},
    // double tap: two knocks
    {.length = 0.8f, .puffs = 2, .pitchStart = 120, .pitchEnd = 110, .flap = 1.5f, .bodyHz = 750, .biteHz = 900},
    // swell
    {.length = 1.6f, .drive = 0.8f, .driveEnd = 2.5f, .pitchStart = 70, .pitchEnd = 110, .bodyHz = 300, .biteHz = 1800},
    // honk
    {.length = 0.5f, .pitchStart = 240, .pitchEnd = 200, .flap = 1.8f, .bodyHz = 1000, .biteHz = 1300, .brightness = 6000},
    // grand finale
    {.length = 3.2f, .drive = 1.8f, .driveEnd = 0.5f, .sputter = 3, .pitchStart = 90, .pitchEnd = 45, .wet = 40, .bodyHz = 560, .biteHz = 3200},
}};

// The five takes of each kind: how a take bends the kind.
struct Take {
  float pitch = 1.0f;   // the lips, the hiss and (by its square root) the body
  float length = 1.0f;
  float wet = 0.0f;
  float rest = 0.0f;
  float hiss = 1.0f;
  float sputter = 0.0f;
  float drive = 1.0f;
  float flap = 1.0f;
  float cheek = 1.0f;   // the body's first resonance
  float bite = 1.0f;    // and its second
  bool chop = false;    // broken into puffs of about kChopSeconds, twice as many as the kind has at least
};
constexpr float kChopSeconds = 0.12f;
const std::array<Take, 5> kTakes{{
    {},                                                                        // as designed
    {.pitch = 1.6f, .length = 0.55f, .cheek = 1.2f, .bite = 1.3f},             // higher and shorter, an "ee"
    {.pitch = 0.7f, .length = 1.7f, .cheek = 0.75f, .bite = 0.7f},             // lower and longer, an "oo"
    {.pitch = 0.85f, .length = 0.8f, .wet = 200.0f, .rest = 0.15f, .hiss = 2.0f, .cheek = 0.9f, .bite = 0.75f}, // wetter and looser
    {.length = 1.25f, .sputter = 4.0f, .drive = 1.4f, .flap = 1.4f, .cheek = 1.1f, .bite = 1.5f, .chop = true}, // stuttering and harder
}};

const std::array<std::string_view, Layout::kSoundboard> kBoardNames{
    // as designed
    "Squeaky Sneaker", "Thunder Down Under", "The Wet Sock", "Desert Wind", "Stuck Zipper",
    "Rocket Launch", "Sad Balloon", "Royal Trumpet", "Machine Gun Mike", "Tiny Toot",
    "Silent But Deadly", "Tuba Solo", "Motorboat Morning", "Wobbly Jelly", "Haunted Door",
    "Bubble Bath", "Knock Knock", "Big Build-Up", "Goose Alarm", "The Grand Finale",
    // higher and shorter
    "Mouse in Trouble", "Little Thunder", "Splish", "Dry Cracker", "Hiccup Hop",
    "Firework", "Party Popper", "Bugle Call", "Pea Shooter", "Baby Bunny",
    "Sneaky Sneaker", "Trombone Slip", "Speedboat", "Jelly Bean Wobble", "Squeaky Hinge",
    "Bubble Pop", "Ding Dong", "Kettle's Ready", "Clown Horn", "Encore",
    // lower and longer
    "Grumpy Mattress", "Earthquake", "Mud Pie", "Sandpaper Sofa", "Lawnmower Trouble",
    "Elevator Up", "Whale Sigh", "Foghorn", "Jackhammer", "Pillow Puff",
    "Cloud of Doom", "Sousaphone Sunday", "Tugboat", "Waterbed", "Castle Drawbridge",
    "Swamp Monster", "Who's There?", "Volcano Warming Up", "Moose Call", "The Never-Ending Story",
    // wetter and looser
    "Squelchy Boot", "Mud Slide", "Soggy Sandwich", "Oops in the Desert", "Spaghetti Sauce",
    "Soda Fountain", "Leaky Lilo", "Bathtub Trumpet", "Ketchup Bottle", "Damp Dandelion",
    "Swamp Gas", "Drain Pipe Blues", "Submarine", "Custard Quake", "Rainy Day Door",
    "Hot Tub Party", "Puddle Jump", "Water Balloon", "Duck Pond", "Plumber's Nightmare",
    // stuttering and harder
    "Chattering Teeth", "Avalanche", "Popcorn Popper", "Rusty Engine", "Typewriter",
    "Rocket Misfire", "Tyre Blowout", "Fanfare Fumble", "Drum Roll Please", "Popcorn Kernel",
    "Ninja Attack", "Marching Band", "Outboard Motor", "Jelly Earthquake", "Slammed Door",
    "Boiling Porridge", "Woodpecker", "Dragon Wakes Up", "Angry Goose", "Fireworks Finale",
};

// Where a take would break the promise of its sound's name, or come out
// like another sound of the board, the sound is bent to keep it: a squeak is
// high whatever its kind, a bang is one hit, a doorbell rings two notes, an
// earthquake shakes, a slide slides.
struct Promise {
  std::string_view name;
  float pitch = 1.0f;     // factor on the lips' pitch
  float fall = 1.0f;      // factor on the pitch at the end only
  float rest = 0.0f;      // added to the lips' opening at rest
  bool oneHit = false;    // one hard, short push that dies away, however the take breaks it up
  float puffPitch = 1.0f; // each puff's pitch against the one before
  float length = 1.0f;    // factor on the length
  float wet = 0.0f;       // bubbles per second added
  float hissHz = 1.0f;    // factor on the hiss's band
  float flutterHz = 0.0f; // a sway of the push at this rate, Hz, this deep; 0 Hz: the take's
  float flutter = 0.0f;
  int puffs = 0;          // the push in this many puffs; 0: as the take has it
};
constexpr std::array<Promise, 42> kPromises{{
    {.name = "Squeaky Hinge", .pitch = 3.5f, .rest = -0.1f},
    {.name = "Tyre Blowout", .oneHit = true},
    {.name = "Slammed Door", .oneHit = true},
    {.name = "Ding Dong", .pitch = 1.6f, .puffPitch = 0.79f},  // a major third down
    {.name = "Thunder Down Under", .length = 1.6f, .puffs = 3},  // rolling peals
    {.name = "Cloud of Doom", .length = 1.7f, .hissHz = 0.6f},
    {.name = "Swamp Gas", .length = 0.6f, .wet = 400.0f, .hissHz = 1.5f},
    {.name = "Swamp Monster", .pitch = 0.8f, .flutterHz = 3.0f, .flutter = 0.4f},
    {.name = "Ninja Attack", .length = 0.7f, .puffs = 6},
    {.name = "Earthquake", .flutterHz = 7.0f, .flutter = 0.6f},
    {.name = "Custard Quake", .length = 0.7f, .flutterHz = 6.0f, .flutter = 0.8f},
    {.name = "Mud Slide", .pitch = 1.5f, .fall = 0.35f, .length = 0.6f, .wet = 350.0f},
    {.name = "Puddle Jump", .length = 0.6f},
    {.name = "Whale Sigh", .pitch = 0.7f, .fall = 0.6f, .length = 1.5f, .wet = 120.0f, .hissHz = 0.7f},
    {.name = "Waterbed", .wet = 250.0f, .flutterHz = 2.5f, .flutter = 0.5f},
    {.name = "Castle Drawbridge", .puffs = 12},
    {.name = "Woodpecker", .pitch = 1.8f, .puffs = 20},
    {.name = "Volcano Warming Up", .wet = 60.0f},
    {.name = "Dragon Wakes Up", .length = 1.45f, .puffs = 1},
    {.name = "Lawnmower Trouble", .pitch = 2.0f, .puffs = 5},
    {.name = "Tugboat", .pitch = 3.0f, .length = 2.0f, .flutterHz = 1.0f, .flutter = 0.0f},  // a long blast of the horn
    {.name = "Submarine", .pitch = 0.8f, .length = 1.6f, .wet = 400.0f, .flutterHz = 1.0f, .flutter = 0.0f},  // deep and bubbling
    {.name = "Sousaphone Sunday", .pitch = 2.0f, .puffPitch = 0.89f, .puffs = 6},
    {.name = "Spaghetti Sauce", .wet = 300.0f},
    {.name = "Soda Fountain", .hissHz = 2.5f},
    {.name = "Water Balloon", .length = 0.5f, .wet = 300.0f, .puffs = 1},
    {.name = "Plumber's Nightmare", .fall = 0.6f, .length = 1.3f, .puffs = 6},
    {.name = "Avalanche", .fall = 0.6f, .length = 1.5f, .puffs = 4},
    {.name = "Fireworks Finale", .puffs = 16},
    {.name = "Typewriter", .pitch = 1.5f, .puffs = 24},
    {.name = "Outboard Motor", .flutterHz = 16.0f, .flutter = 0.7f},
    {.name = "Mud Pie", .length = 0.8f, .puffs = 2},
    {.name = "The Wet Sock", .length = 0.8f},
    {.name = "Leaky Lilo", .fall = 0.5f, .hissHz = 2.0f},
    {.name = "Who's There?", .pitch = 1.3f, .puffs = 3},
    {.name = "Jackhammer", .puffs = 30},
    {.name = "Elevator Up", .length = 0.8f},
    {.name = "Stuck Zipper", .pitch = 1.5f},
    {.name = "Haunted Door", .pitch = 0.8f, .fall = 1.5f},
    {.name = "Soggy Sandwich", .length = 0.6f},
    {.name = "Silent But Deadly", .length = 1.3f, .hissHz = 0.8f},
    {.name = "Motorboat Morning", .flutterHz = 14.0f, .flutter = 1.0f},
}};

FartParams keepPromise(FartParams p, std::string_view name) {
  for (const Promise& promise : kPromises) {
    if (promise.name != name) continue;
    p.pitchStart *= promise.pitch;
    p.pitchEnd *= promise.pitch * promise.fall;
    p.rest += promise.rest;
    p.puffPitch = promise.puffPitch;
    p.length *= promise.length;
    p.wet += promise.wet;
    p.hissHz *= promise.hissHz;
    if (promise.flutterHz > 0.0f) {
      p.flutterHz = promise.flutterHz;
      p.flutter = promise.flutter;
    }
    if (promise.puffs > 0) p.puffs = promise.puffs;
    if (promise.oneHit) {
      p.puffs = 1;
      p.sputter = 0.0f;
      p.length = 0.3f;
      p.attack = 0.004f;
      p.release = 0.26f;
      p.drive *= 1.6f;
      p.driveEnd = 0.2f;
      p.flap = 4.0f;
      p.hiss = std::max(p.hiss, 0.4f);
    }
  }
  return p;
}

FartParams applyTake(FartParams p, const Take& take) {
  p.pitchStart *= take.pitch;
  p.pitchEnd *= take.pitch;
  p.hissHz *= take.pitch;
  p.bodyHz = std::clamp(p.bodyHz * std::sqrt(take.pitch) * take.cheek, 200.0f, 1400.0f);
  p.biteHz = std::clamp(p.biteHz * std::sqrt(take.pitch) * take.bite, 600.0f, 3600.0f);
  p.length *= take.length;
  p.wet += take.wet;
  p.rest += take.rest;
  p.hiss *= take.hiss;
  p.sputter += take.sputter;
  p.drive *= take.drive;
  p.flap *= take.flap;
  if (take.chop) p.puffs = std::max(p.puffs * 2, int(p.length / kChopSeconds));
  return p;
}

// Race banks -----------------------------------------------------------------
// Each character's voice: every fart of the bank keeps it, and how far the
// bank's shapes may bend its pitch (a light voice stays in its register).
struct CharacterVoice {
  FartParams lips;
  float pitchRange = 1.0f;  // power on each shape's pitch factors
};
const std::array<CharacterVoice, roster::kCount> kCharacterVoices{{
    // Jim: low and slow, a dark "oo" swaying at a walking pace
    {{.length = 1.6f, .flutterHz = 3, .flutter = 0.25f, .pitchStart = 62, .pitchEnd = 52, .flap = 1.8f, .rest = 0.05f, .hiss = 0.1f, .wet = 10, .bodyHz = 340, .biteHz = 900, .bodyRing = 0.8f, .brightness = 2000}},
    // Bob: round and wet, an open "aw" full of bubbles
    {{.length = 1.1f, .pitchStart = 85, .pitchEnd = 70, .flap = 1.2f, .rest = 0.1f, .hiss = 0.25f, .wet = 160, .bodyHz = 650, .biteHz = 1200, .bodyRing = 0.7f, .brightness = 3000}},
    // Kim: quick and fluttery
    {{.length = 0.7f, .flutterHz = 12, .flutter = 0.5f, .pitchStart = 125, .pitchEnd = 150, .flap = 0.8f, .rest = -0.1f, .bodyHz = 850, .biteHz = 1500, .brightness = 4500}},
    // Don: gravelly and sputtery, a raspy "eh" with a hiss on top
    {{.length = 1.2f, .sputter = 6, .pitchStart = 65, .pitchEnd = 55, .jitter = 0.12f, .flap = 3.2f, .hiss = 0.3f, .hissHz = 2800, .bodyHz = 480, .biteHz = 2600, .body = 0.7f, .brightness = 6000}},
    // Tom: light and squeaky, but lips, not a whistle
    {{.length = 0.5f, .pitchStart = 270, .pitchEnd = 330, .flap = 1.4f, .rest = -0.1f, .hiss = 0.15f, .hissHz = 3500, .bodyHz = 1200, .biteHz = 3200, .body = 0.8f, .bodyRing = 0.8f, .brightness = 7000}, 0.5f},
}};

// The twenty shapes a character's fart takes in the bank.
struct Shape {
  float length = 1.0f;
  float pitchStart = 1.0f;
  float pitchEnd = 1.0f;
  float drive = 1.0f;
  float driveEnd = 1.0f;
  int puffs = 1;            // 0: chopped into puffs of about kChopSeconds
  float wet = 0.0f;
  float flutter = 0.0f;
  float glide = 1.0f;
  float flap = 1.0f;
  float rest = 0.0f;
  float hiss = 1.0f;
};
const std::array<Shape, Layout::kBank> kShapes{{
    {},                                                           // plain
    {.length = 0.5f, .pitchStart = 1.1f, .pitchEnd = 1.1f, .drive = 1.2f}, // short blast
    {.length = 1.4f, .pitchEnd = 0.8f},                           // long and sinking
    {.pitchStart = 0.85f, .pitchEnd = 1.6f},                      // rising
    {.length = 1.2f, .puffs = 0},                                 // stutter
    {.pitchStart = 0.85f, .pitchEnd = 0.85f, .wet = 200, .rest = 0.25f, .hiss = 2.5f}, // wet and loose
    {.length = 1.3f, .drive = 0.8f, .driveEnd = 3.5f},            // swell: heard at once, then ever louder
    {.driveEnd = 0.3f},                                           // fade away
    {.puffs = 2},                                                 // double
    {.length = 0.35f, .pitchStart = 1.2f, .pitchEnd = 1.2f, .drive = 0.6f}, // tiny
    {.flutter = 0.6f},                                            // wobble
    {.pitchStart = 1.3f, .pitchEnd = 1.4f},                       // squeezed
    {.length = 1.8f, .pitchStart = 0.85f, .pitchEnd = 0.8f},      // long rumble
    {.length = 0.8f, .pitchStart = 1.2f, .pitchEnd = 0.7f, .glide = 0.4f}, // quick drop
    {.puffs = 5, .wet = 40},                                      // wet sputter
    {.length = 0.75f, .drive = 1.8f, .flap = 1.6f},               // hard and short
    {.length = 1.2f, .drive = 0.8f, .flap = 0.5f, .hiss = 0.3f},  // soft: a smooth hum
    {.pitchStart = 1.3f, .pitchEnd = 0.7f},                       // slide down
    {.pitchStart = 0.8f, .pitchEnd = 1.25f, .glide = 2.0f},       // late slide up
    {.length = 2.0f, .pitchEnd = 0.75f, .drive = 1.5f, .puffs = 4, .wet = 20}, // the big one
}};

FartParams applyShape(const CharacterVoice& voice, const Shape& s) {
  FartParams p = voice.lips;
  p.length *= s.length;
  p.pitchStart *= std::pow(s.pitchStart, voice.pitchRange);
  p.pitchEnd *= std::pow(s.pitchEnd, voice.pitchRange);
  p.drive *= s.drive;
  p.driveEnd *= s.driveEnd;
  p.puffs = s.puffs > 0 ? std::max(p.puffs, s.puffs) : std::max(2, int(p.length / kChopSeconds));
  p.wet += s.wet;
  p.flutter += s.flutter;
  p.glide *= s.glide;
  p.flap *= s.flap;
  p.rest += s.rest;
  p.hiss *= s.hiss;
  return p;
}

// Prank ------------------------------------------------------------------------
// Big, long and unmistakable: the phone is hidden, it has to carry.
const std::array<FartParams, Layout::kPrank> kPrankFarts{{
    {.length = 3.5f, .drive = 2.0f, .driveEnd = 0.6f, .sputter = 2, .pitchStart = 80, .pitchEnd = 45, .flap = 2.5f, .wet = 30, .bodyHz = 500, .biteHz = 1500},
    {.length = 1.8f, .drive = 1.6f, .pitchStart = 120, .pitchEnd = 60, .flap = 2.0f, .bodyHz = 650, .biteHz = 1900},
    {.length = 2.2f, .drive = 1.8f, .sputter = 10, .sputterGap = 0.04f, .pitchStart = 95, .pitchEnd = 85, .flap = 2.8f},
    {.length = 2.5f, .drive = 1.5f, .pitchStart = 50, .pitchEnd = 36, .flap = 3.0f, .rest = 0.1f, .hiss = 0.25f, .bodyHz = 380, .biteHz = 1100},
    {.length = 1.6f, .drive = 1.7f, .pitchStart = 70, .pitchEnd = 200, .glide = 1.5f, .flap = 1.5f, .bodyHz = 800, .biteHz = 2200},
    {.length = 2.0f, .drive = 1.4f, .pitchStart = 65, .pitchEnd = 60, .rest = 0.15f, .hiss = 0.4f, .wet = 200, .bodyHz = 450, .biteHz = 1300},
    {.length = 1.4f, .drive = 2.2f, .pitchStart = 260, .pitchEnd = 180, .flap = 1.2f, .rest = -0.2f, .bodyHz = 1100, .biteHz = 2700, .brightness = 6500},
    {.length = 2.8f, .drive = 0.8f, .driveEnd = 3.0f, .flutterHz = 9, .flutter = 0.4f, .pitchStart = 40, .pitchEnd = 70, .flap = 2.5f},
    {.length = 1.9f, .drive = 1.6f, .sputter = 4, .sputterGap = 0.08f, .pitchStart = 150, .pitchEnd = 90, .flap = 1.8f, .bodyHz = 720, .biteHz = 2000},
    {.length = 2.4f, .drive = 1.9f, .flutterHz = 12, .flutter = 0.6f, .pitchStart = 32, .pitchEnd = 30, .flap = 3.5f, .bodyHz = 420, .biteHz = 1200},
    {.length = 1.2f, .drive = 2.5f, .pitchStart = 110, .pitchEnd = 75, .flap = 3.8f, .hiss = 0.3f, .bodyHz = 600, .biteHz = 2300, .brightness = 5500},
    {.length = 3.0f, .drive = 1.5f, .driveEnd = 0.8f, .sputter = 5, .pitchStart = 100, .pitchEnd = 55, .wet = 80, .bodyHz = 550, .biteHz = 1600},
}};

// Voices -------------------------------------------------------------------------
// Each character's chatter; the select screen plays it from 1.5 s to 3.5 s.
const std::array<BabbleParams, roster::kCount> kVoices{{
    {.pitch = 95, .swing = 0.2f, .syllables = 5.0f, .formants = 0.9f, .growl = 0.25f},
    {.pitch = 125, .swing = 0.25f, .syllables = 5.5f, .formants = 1.0f, .breath = 0.05f, .growl = 0.1f},
    {.pitch = 250, .swing = 0.3f, .syllables = 6.0f, .formants = 1.25f},
    {.pitch = 105, .swing = 0.2f, .syllables = 4.8f, .formants = 0.95f, .growl = 0.5f},
    {.pitch = 330, .swing = 0.35f, .syllables = 7.0f, .formants = 1.45f},
}};

// Effects ------------------------------------------------------------------------
// The cell door: a creak, the slam of iron, and the lock.
const std::vector<ToneLayer> kJailDoor{
    {.start = 0.0f, .length = 0.5f, .wave = Wave::Saw, .pitchStart = 90, .pitchEnd = 70, .gain = 0.25f, .attack = 0.02f, .vibratoHz = 23, .vibrato = 1.5f, .lowpassHz = 1200},
    {.start = 0.55f, .length = 1.6f, .pitchStart = 420, .pitchEnd = 418, .gain = 0.6f, .attack = 0.001f, .decay = 0.6f, .release = 0.4f},
    {.start = 0.55f, .length = 1.0f, .pitchStart = 1160, .pitchEnd = 1155, .gain = 0.4f, .attack = 0.001f, .decay = 0.4f},
    {.start = 0.55f, .length = 0.8f, .pitchStart = 2270, .pitchEnd = 2260, .gain = 0.3f, .attack = 0.001f, .decay = 0.25f},
    {.start = 0.55f, .length = 0.5f, .pitchStart = 3710, .pitchEnd = 3700, .gain = 0.2f, .attack = 0.001f, .decay = 0.15f},
    {.start = 0.55f, .length = 0.2f, .wave = Wave::Hiss, .pitchStart = 3000, .pitchEnd = 2000, .gain = 1.2f, .attack = 0.001f, .decay = 0.03f, .q = 0.7f},
    {.start = 0.55f, .length = 0.4f, .pitchStart = 70, .pitchEnd = 45, .gain = 0.9f, .attack = 0.001f, .decay = 0.15f},
    {.start = 0.95f, .length = 0.3f, .pitchStart = 1800, .pitchEnd = 1790, .gain = 0.3f, .attack = 0.001f, .decay = 0.08f},
    {.start = 0.95f, .length = 0.3f, .pitchStart = 2900, .pitchEnd = 2890, .gain = 0.2f, .attack = 0.001f, .decay = 0.06f},
    {.start = 0.95f, .length = 0.1f, .wave = Wave::Hiss, .pitchStart = 5000, .pitchEnd = 4000, .gain = 0.6f, .attack = 0.001f, .decay = 0.02f},
};

// A cartoon explosion: a crack, a roar that darkens, a deep boom and
// crackle. A phone plays little of the boom, so the blast itself is carried
// between 600 Hz and 4 kHz.
const std::vector<ToneLayer> kExplosion{
    {.length = 2.5f, .wave = Wave::Noise, .pitchStart = 6000, .pitchEnd = 200, .gain = 0.7f, .attack = 0.003f, .decay = 0.7f, .q = 0.9f},
    {.length = 1.6f, .pitchStart = 55, .pitchEnd = 30, .gain = 0.4f, .attack = 0.003f, .decay = 0.6f},
    {.length = 0.4f, .wave = Wave::Hiss, .pitchStart = 3200, .pitchEnd = 2200, .gain = 1.6f, .attack = 0.003f, .decay = 0.07f, .q = 0.9f},
    {.length = 1.8f, .wave = Wave::Hiss, .pitchStart = 2000, .pitchEnd = 800, .gain = 1.6f, .attack = 0.004f, .decay = 0.35f, .q = 0.8f, .release = 0.3f},
    {.start = 0.05f, .length = 1.2f, .wave = Wave::Hiss, .pitchStart = 1500, .pitchEnd = 900, .gain = 0.8f, .attack = 0.01f, .decay = 0.25f, .q = 2.0f},
};

// The joke's punchline: two drum hits and a cymbal. Each drum is a snare's
// rattle and a stick's knock over its body, so a phone plays the hit, and
// the cymbal shimmers under the phone's top end.
const std::vector<ToneLayer> kJoke{
    {.length = 0.3f, .pitchStart = 180, .pitchEnd = 110, .gain = 0.2f, .attack = 0.003f, .decay = 0.12f},
    {.length = 0.16f, .wave = Wave::Hiss, .pitchStart = 1900, .pitchEnd = 1500, .gain = 1.6f, .attack = 0.003f, .decay = 0.045f, .q = 0.9f},
    {.length = 0.1f, .pitchStart = 900, .pitchEnd = 700, .gain = 0.35f, .attack = 0.003f, .decay = 0.03f},
    {.start = 0.22f, .length = 0.3f, .pitchStart = 140, .pitchEnd = 80, .gain = 0.2f, .attack = 0.003f, .decay = 0.15f},
    {.start = 0.22f, .length = 0.16f, .wave = Wave::Hiss, .pitchStart = 1500, .pitchEnd = 1200, .gain = 1.6f, .attack = 0.003f, .decay = 0.05f, .q = 0.9f},
    {.start = 0.22f, .length = 0.1f, .pitchStart = 700, .pitchEnd = 560, .gain = 0.35f, .attack = 0.003f, .decay = 0.03f},
    {.start = 0.5f, .length = 0.4f, .pitchStart = 90, .pitchEnd = 45, .gain = 0.2f, .attack = 0.003f, .decay = 0.2f},
    {.start = 0.5f, .length = 1.3f, .wave = Wave::Hiss, .pitchStart = 3400, .pitchEnd = 3000, .gain = 1.0f, .attack = 0.003f, .decay = 0.45f, .q = 0.9f, .release = 0.3f},
    {.start = 0.5f, .length = 1.3f, .wave = Wave::Hiss, .pitchStart = 6000, .pitchEnd = 5500, .gain = 0.25f, .attack = 0.003f, .decay = 0.4f, .q = 0.6f, .release = 0.3f},
};

// Menu music ---------------------------------------------------------------------
// A tune as two lines of eighth notes, a bar of eight to each string piece:
// '1'..'9' are degrees of the major scale from the root ('8' an octave up),
// '-' holds the note before, '.' rests. Both lines are the same length and
// end together on a held note of the home chord, which rings out.
struct Tune {
  const char* name;
  float bpm;
  float root;  // Hz of degree 1 of the melody; the bass plays two octaves down, or one where that is too low for a phone
  Wave lead;
  float vibrato;
  const char* melody;
  const char* bass;
  int repeats;
};
const std::array<Tune, Layout::kMenuMusic> kTunes{{
    {"Bouncy Bottoms", 132, 523.25f, Wave::Square, 0.0f,
     "1-35-3.5" "1-35-6.5" "4-64-2.4" "6-4-3.2." "1-35-3.5" "1-35-8.6" "5-43-2.7" "1-------",
     "1.5.1.5." "4.8.4.8." "2.6.5.5." "1.5.1.5." "1.5.1.5." "4.8.4.8." "5.5.5.5." "1-------",
     1},
    {"Tuba Tango", 112, 392.0f, Wave::Triangle, 0.3f,
     "5--45--4" "3--23--2" ".1.2.3.4" "--34--32" "--12--1." "7.6.5.5-" "-45--43-" "-23--2.8" ".7.6.5--" "1-------",
     "1..51..5" "1..51..5" "5..25..2" "5..25..2" "1..51..5" "1..51..5" "5..25..2" "1..51..5" "5..25..2" "1-------",
     1},
    {"Gas Giant Galop", 150, 587.33f, Wave::Saw, 0.15f,
     "1.3.5.8." "5.3.1.3." "2.4.6.9." "6.4.2.4." "3.5.7.8." "7.5.3.5." "2.4.5.7." "8-------",
     "1.1.5.5." "1.1.5.5." "2.2.6.6." "2.2.6.6." "3.3.7.7." "3.3.7.7." "5.5.5.5." "1-------",
     1},
}};

float degreeHz(float root, char degree) {
  static constexpr std::array<int, 9> kSemitones{0, 2, 4, 5, 7, 9, 11, 12, 14};
  return root * std::exp2(float(kSemitones[std::size_t(degree - '1')]) / 12.0f);
}

constexpr float kLastRingsOut = 0.6f;  // seconds the tune's final notes fade over
constexpr float kLowestBass = 120.0f;  // Hz; a phone's speaker loses a bass under it

// One line of a tune as layers: each note lasts as long as its holds; with
// `ending`, the line's last note rings out.
void addLine(std::vector<ToneLayer>& layers, std::string_view notes, float root, float eighth, float offset,
             Wave wave, float gain, float decay, float vibrato, bool ending) {
  const std::size_t last = notes.find_last_of("123456789");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i] < '1' || notes[i] > '9') continue;
    std::size_t held = 1;
    while (i + held < notes.size() && notes[i + held] == '-') ++held;
    const float hz = degreeHz(root, notes[i]);
    const bool ringsOut = ending && i == last;
    layers.push_back({.start = offset + float(i) * eighth,
                      .length = ringsOut ? float(held) * eighth + kLastRingsOut : float(held) * eighth * 0.92f,
                      .wave = wave,
                      .pitchStart = hz,
                      .pitchEnd = hz,
                      .gain = gain,
                      .attack = 0.008f,
                      .decay = ringsOut ? std::max(decay, float(held) * eighth) : decay,
                      .vibratoHz = 5.5f,
                      .vibrato = vibrato,
                      .lowpassHz = 3500,
                      .release = ringsOut ? kLastRingsOut : 0.005f});
  }
}

EffectRecipe tuneRecipe(const Tune& tune, uint32_t seed) {
  const std::string_view melody(tune.melody), bass(tune.bass);
  assert(melody.size() == bass.size() && "a tune's melody and bass must be the same number of eighths");
  EffectRecipe recipe{.layers = {}, .seed = seed};
  const float eighth = 30.0f / tune.bpm;
  const float bassRoot = tune.root / 4.0f < kLowestBass ? tune.root / 2.0f : tune.root / 4.0f;
  const std::size_t lastNote = melody.find_last_of("123456789");
  for (int r = 0; r < tune.repeats; ++r) {
    const float offset = float(r) * float(melody.size()) * eighth;
    const bool ending = r + 1 == tune.repeats;
    addLine(recipe.layers, melody, tune.root, eighth, offset, tune.lead, 0.35f, 0.0f, tune.vibrato, ending);
    // A bouncy tuba bass with a little fart in its attack.
    addLine(recipe.layers, bass, bassRoot, eighth, offset, Wave::Square, 0.5f, eighth * 1.5f, 0.0f, ending);
    // A soft hi-hat on the off-beats, quiet from the final note on.
    for (std::size_t i = 1; i < (ending ? lastNote : melody.size()); i += 2)
      recipe.layers.push_back({.start = offset + float(i) * eighth, .length = 0.06f, .wave = Wave::Hiss,
                               .pitchStart = 8000, .pitchEnd = 7000, .gain = 0.25f, .attack = 0.001f,
                               .decay = 0.02f, .q = 0.7f});
  }
  return recipe;
}

std::string slug(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

std::string numbered(const char* prefix, int n, std::string_view rest = {}) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s_%03d", prefix, n);
  std::string out = buffer;
  if (!rest.empty()) out += "_" + std::string(rest);
  return out;
}

std::vector<SoundRecipe> buildCatalogue() {
  std::vector<SoundRecipe> all;
  all.reserve(Layout::kCount);
  uint32_t seed = 1000;

  for (int i = 0; i < Layout::kSoundboard; ++i) {
    FartParams p = keepPromise(applyTake(kKinds[std::size_t(i % 20)], kTakes[std::size_t(i / 20)]), kBoardNames[std::size_t(i)]);
    p.seed = seed++;
    all.push_back({std::string(kBoardNames[std::size_t(i)]), numbered("board", i + 1, slug(kBoardNames[std::size_t(i)])), p});
  }
  for (int c = 0; c < roster::kCount; ++c) {
    for (int i = 0; i < Layout::kBank; ++i) {
      FartParams p = applyShape(kCharacterVoices[std::size_t(c)], kShapes[std::size_t(i)]);
      p.seed = seed++;
      const std::string who(roster::kCharacters[std::size_t(c)].name);
      all.push_back({who + " fart " + std::to_string(i + 1), numbered(("bank_" + slug(who)).c_str(), i + 1), p});
    }
  }
  for (int i = 0; i < Layout::kPrank; ++i) {
    FartParams p = kPrankFarts[std::size_t(i)];
    p.seed = seed++;
    all.push_back({"Prank fart " + std::to_string(i + 1), numbered("prank", i + 1), p});
  }
  for (int c = 0; c < roster::kCount; ++c) {
    BabbleParams p = kVoices[std::size_t(c)];
    p.seed = seed++;
    const std::string who(roster::kCharacters[std::size_t(c)].name);
    all.push_back({who + "'s voice", "voice_" + slug(who), p});
  }
  all.push_back({"Jail door", "jail_door", EffectRecipe{kJailDoor, seed++}});
  all.push_back({"Explosion", "explosion", EffectRecipe{kExplosion, seed++}});
  all.push_back({"Joke", "joke", EffectRecipe{kJoke, seed++}});
  for (int i = 0; i < Layout::kMenuMusic; ++i) {
    const Tune& tune = kTunes[std::size_t(i)];
    all.push_back({tune.name, numbered("music", i + 1, slug(tune.name)), tuneRecipe(tune, seed++)});
  }
  assert(int(all.size()) == Layout::kCount && "The catalogue layout and the recipes disagree on how many sounds there are");
  return all;
}

} // namespace

const std::vector<SoundRecipe>& soundCatalogue() {
  static const std::vector<SoundRecipe> catalogue = buildCatalogue();
  return catalogue;
}

std::vector<int16_t> renderSound(const SoundRecipe& recipe) {
  std::vector<float> samples = std::visit(
      [](const auto& p) -> std::vector<float> {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, FartParams>) return synthesizeFart(p);
        else if constexpr (std::is_same_v<P, BabbleParams>) return synthesizeBabble(p);
        else return synthesizeEffect(p.layers, p.seed);
      },
      recipe.params);
  normaliseLoudness(samples, kSoundLoudness, kFullRangeLoudnessCeiling);
  limitPeaks(samples, kSoundCeiling);
  std::vector<int16_t> stored(samples.size());
  std::transform(samples.begin(), samples.end(), stored.begin(), Clip::quantise);
  return stored;
}

} // namespace gg
