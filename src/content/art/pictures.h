#pragma once
// The recipe of every named picture. Each draws into a document already sized
// to the picture's view box (see the table in art.cpp).

#include "content/art/svg_writer.h"

namespace content::pictures {

// the drawing vocabulary every picture file uses
using svg::Doc;
using svg::Lerp;
using svg::PathData;
using svg::Pt;

enum class TimeOfDay { Morning, Noon, Sunset, Night };
void Background(svg::Doc& d, TimeOfDay when);
void Cloud(svg::Doc& d);

void TurretBarrel(svg::Doc& d);
void TurretBase(svg::Doc& d);
void TurretBaseSpecial(svg::Doc& d, double spokeDegrees);
void Bullet(svg::Doc& d);

void GoodFish(svg::Doc& d, int kind, int frame);  // kind 1 orange, 2 yellow, 3 teal
void BadFish(svg::Doc& d, int kind, int frame);   // kind 1 spiky, 2 armoured
void Puffer(svg::Doc& d, int frame);

void Ufo(svg::Doc& d);
void UfoSmall(svg::Doc& d);
void UfoAfterimage(svg::Doc& d);

void Cross(svg::Doc& d);
void CrossSlot(svg::Doc& d);
void ParticleSoft(svg::Doc& d);
void ParticleStar(svg::Doc& d);
void ParticleDrop(svg::Doc& d);
void ParticleRing(svg::Doc& d);
void FireworkRocket(svg::Doc& d);

void Marker(svg::Doc& d);
void TouchArea(svg::Doc& d);
void PanelResult(svg::Doc& d);
void BadgeNewRecord(svg::Doc& d);
void Button(svg::Doc& d, bool pressed);
void IconRetry(svg::Doc& d);
void IconMenu(svg::Doc& d);
void ScorePlate(svg::Doc& d);

// the result screens' marks and the players' coloured pieces (results.cpp)
void RankStar(svg::Doc& d);
void CrownGold(svg::Doc& d);
void CrownSilver(svg::Doc& d);
void VsFrame(svg::Doc& d);
void PlayerPlate(svg::Doc& d);
void KeyCap(svg::Doc& d);

// look 0 is the tan camel, 1 the pale two-humped one
enum class CamelPose { StepA, StepB, Sit, Stumble, Topple, Down };
void Camel(svg::Doc& d, CamelPose pose, int look);
void HighPoint(svg::Doc& d);
void AppIcon(svg::Doc& d);  // the desktop's and the window's icon

// the menus (menus.cpp)
void MenuButton(svg::Doc& d, const char* colour, bool pressed);
void ButtonTeal(svg::Doc& d, bool pressed);
void ButtonRed(svg::Doc& d, bool pressed);
void ButtonPurple(svg::Doc& d, bool pressed);
void RoundButton(svg::Doc& d, bool pressed);
// the keyboard's focus round a wide button, a round one and a player-count card
void FocusFrame(svg::Doc& d);
void FocusRound(svg::Doc& d);
void FocusCard(svg::Doc& d);
void IconPause(svg::Doc& d);
void IconPlay(svg::Doc& d);
void IconHelp(svg::Doc& d);
void IconShare(svg::Doc& d);
void IconBook(svg::Doc& d);
void IconSoundOn(svg::Doc& d);
void IconSoundOff(svg::Doc& d);
void IconClose(svg::Doc& d);
void SoundButton(svg::Doc& d, bool on, bool pressed);
void IconNext(svg::Doc& d);
void IconStore(svg::Doc& d);
void IconPlayers(svg::Doc& d);
void IconDev(svg::Doc& d);
void PanelMenu(svg::Doc& d);
void PanelHelp(svg::Doc& d);
void PanelSelect(svg::Doc& d);
void ShutterUp(svg::Doc& d);
void ShutterDown(svg::Doc& d);
void SwingArc(svg::Doc& d);
void PoisonMark(svg::Doc& d);

// frame 1 to 4: 1 glides, 2 and 3 open for the jet (3 is the push), 4 sinks
void Octopus(svg::Doc& d, int frame);
void Firefly(svg::Doc& d);
void FireflyHalo(svg::Doc& d);
void SchoolFish(svg::Doc& d);
void Crab(svg::Doc& d);
void Tumbleweed(svg::Doc& d);
void Lantern(svg::Doc& d);

void BookBackground(svg::Doc& d);
void HelpCard(svg::Doc& d);
void CloseButton(svg::Doc& d);

}  // namespace content::pictures
