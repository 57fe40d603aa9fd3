// The body of each page of the main panel, and the navigation callbacks that
// some pages receive to send the user to another page.
#pragma once
#include <QString>
#include <QWidget>

#include "ortak/ekip/ilan_taslagi.h"
#include "ortak/ogeler/panel.h"
#include "veri/isletme.h"

namespace sayfalar {

// Builds the component of a page for the open business. Pages not built yet
// are honest placeholders with their title. The object name is the page's
// key (its name followed by the business code), so that tests and the panel
// can tell a page built for another business.
QWidget *sayfaGovdesi(Sayfa sayfa, const Isletme &isletme, QWidget *ust = nullptr);

// The key of a page body: the page's name followed by the business code.
QString sayfaAnahtari(Sayfa sayfa, const Isletme &isletme);

// Whether the open page body `govde` shows page `sayfa` in itself, and then
// shows it there: the restaurant register holds the orders of "Siparişler"
// on its "Kasa" tab. A page chosen so keeps what is open in it (its tab's
// state, its windows) rather than being built anew.
bool acikGovdedeGoster(QWidget *govde, Sayfa sayfa);

// Gives the homes the screens of other homes and pages that they show
// without including them (what headquarters shows of the products,
// performance, accounting, settings and order screens); once, before the
// first page opens. Calling it again changes nothing.
void yerlesimleriVer();

// Go to the staff page.
void calisanlaraGit();

// The job-ad hand-off of the shift planner: the draft goes into the shared
// pending draft (ilan::ilanTaslagi) and the panel switches to the job
// postings page, which reads it when it opens.
void ilanTaslagiVer(const IlanTaslagi &taslak);

// Opens a courier's page (kind "ana" or "yan", phone key) on the couriers page.
void kuryeyeGit(const QString &tur, const QString &tel);

}  // namespace sayfalar
