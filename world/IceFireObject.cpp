/*
 * Every object derived from this base draws from the shared ice-and-fire sheet, set once when it
 * is constructed.
 */
#include "world/IceFireObject.h"

#include "world/SpriteSheets.h"

CIceFireObject::CIceFireObject() { sheet = &GetSpriteSheets().Get(CSpriteSheets::kIceFire); }
