#pragma once

#include "AssetCatalog.h"
#include "Effects.h"
#include "Font.h"
#include "Palette.h"

namespace art {

// What every picture maker needs: the face for all lettering.
struct ArtContext {
    Font& bold;
};

// Each maker adds its family of sprites to the catalogue.
void MakeTiles(AssetCatalog& catalog, ArtContext& context);
void MakeBoard(AssetCatalog& catalog, ArtContext& context);
void MakeDigits(AssetCatalog& catalog, ArtContext& context);
void MakeCaptions(AssetCatalog& catalog, ArtContext& context);
void MakeIcons(AssetCatalog& catalog, ArtContext& context);
void MakeButtons(AssetCatalog& catalog, ArtContext& context);
void MakePanels(AssetCatalog& catalog, ArtContext& context);
void MakeMissions(AssetCatalog& catalog, ArtContext& context);
void MakeEffects(AssetCatalog& catalog, ArtContext& context);
void MakeTutorial(AssetCatalog& catalog, ArtContext& context);
void MakeTitle(AssetCatalog& catalog, ArtContext& context);
// Achievement medals and the pictures of the local test advertisements;
// runs after MakeTitle, whose promoted-game pictures it reuses.
void MakeServices(AssetCatalog& catalog, ArtContext& context);

// Each maker adds its family of sounds.
void MakeSoundEffects(AssetCatalog& catalog);
void MakeMusic(AssetCatalog& catalog);

} // namespace art
