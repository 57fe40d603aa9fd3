// What the business's own boxes (profiles, usage fee, problem report,
// headquarters switch, guide; the account and theme pages) share: their card
// is the one self-painting card, GolgeliKart (ortak/ogeler/kart.h), and their
// failure text is ayarHataMetni (zemvar).
#pragma once
#include "ortak/ogeler/kart.h"
#include "zemvar/isletme_ayar_isletme_ortak.h"
