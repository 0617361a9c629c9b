// The game's icon for the desktop and the window: the turret aiming at a fish
// over the dunes, made from the game's own pictures so it always matches them.
#include "content/art/pictures.h"

namespace content::pictures {

void AppIcon(Doc& d) {
  // a rounded tile of sky, the sun, and a dune across the bottom
  d.LinearGradient("icon_sky", {0, 0}, {0, 256}, {{0, "#7FD0F0"}, {0.62, "#CBEFF8"}, {0.63, "#F3D38B"}, {1, "#E7B866"}});
  d.Rect(8, 8, 240, 240, 44, svg::Ink("url(#icon_sky)", 6));
  d.Circle({70, 72}, 26, svg::Fill("#FFE9A3"));
  d.Circle({70, 72}, 36, svg::Fill("#FFE9A3", 0.35));
  PathData dune;
  dune.M({11, 190}).Q({90, 164}, {160, 184}).Q({210, 198}, {245, 180}).L({245, 204}).Q({245, 245}, {204, 245});
  dune.L({52, 245}).Q({11, 245}, {11, 204}).Z();
  d.Path(dune, svg::Fill("#E9B85E"));

  // the fish it aims at, upper right
  d.Open(svg::Translate(146, 30) + " " + svg::Scale(0.62, 0.62));
  GoodFish(d, 1, 0);
  d.Close();
  // the syringe turret, turned up towards it about its collar, on its base
  d.Open(svg::Translate(52, 150) + " " + svg::Scale(0.62, 0.62));
  TurretBase(d);
  d.Close();
  d.Open(svg::Translate(84, 166) + " " + svg::Scale(0.62, 0.62) + " " + svg::RotateAbout(-42, {0, 0}) + " " +
         svg::Translate(-48, -40));
  TurretBarrel(d);
  d.Close();
}

}  // namespace content::pictures
