// The headquarters home's backend file: the one file of the home that names
// its procedures and wire fields. It reads the answers into the records
// below with the tolerant readers of platform/json; the widgets take those.
// The headquarters state itself (`merkez::merkezDurumu`) and the calls the
// shell shares are in veri/merkez.
//
// The home's files:
// - merkez: the headquarters page, its summary and branch cards, and the
//   tab switch; merkez_subeler: one branch's detail.
// - merkez_isleri: the target chooser and the job pages (announcements,
//   campaigns, hiring); merkez_reklamlari: the advertisement boards;
//   merkez_anlasmali: the firms and the accounting of every business;
//   merkez_cagri: the call centre.
// - merkez_ayarlar: the settings card and its devices, the name box, the
//   copy button; merkez_izinler: permissions; merkez_yoneticiler: managers
//   and dealer invitations; merkez_sema: the schema editor;
//   merkez_sablonlar: the menu and button templates, the shared settings;
//   merkez_sube_kapat: closing a branch.
// - merkez_odemeler: balances, AI quotas and top-ups of every business.
// - merkezden: what headquarters sent, as a business sees it.
// - merkez_ogeleri: small layout pieces; merkez_yerlesimi: what the pages
//   show of other homes' screens, given by the shell.
#pragma once
