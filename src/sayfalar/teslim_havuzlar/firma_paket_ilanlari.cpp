/*
 * Shows a courier firm's applications to package listings as rows with time, business, fee,
 * courier and a status badge. The constructor draws once without data, starts a first read and
 * sets up the repeated ones. Each finished read, good or failed, ends in a full redraw from the
 * stored list and error text, after which cizildi is emitted. Nothing on screen is updated in
 * place, so state must live in the members and not in the widgets.
 */
#include "sayfalar/teslim_havuzlar/firma_paket_ilanlari.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/teslim_bolge_renkleri.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace firma_paket_ilanlari {

// The application's own status picks the text and the kind; an unknown status is shown as it came,
// with the kind "diger".
Rozet rozet(const Basvuru &b) {
  const QString &durum = b.durum;
  Rozet r;
  if (durum == u"bekliyor") {
    r = {QStringLiteral("Bekliyor"), Rozet::Tur::bekliyor};
  } else if (durum == u"secildi") {
    r = {QStringLiteral("Seçildi"), Rozet::Tur::secildi};
  } else if (durum == u"reddedildi") {
    r = {QStringLiteral("Seçilmedi"), Rozet::Tur::diger};
  } else {
    r = {durum, Rozet::Tur::diger};
  }
  // The listing's state only extends the text: a "secildi" application on a "kapandi" listing
  // reads "Seçildi · teslim" and keeps the kind "secildi".
  const QString &ilan = b.ilanDurum;
  if (ilan == u"kapandi")
    r.metin += QStringLiteral(" · teslim");
  else if (ilan == u"iptal")
    r.metin += QStringLiteral(" · iptal");
  return r;
}

QString ucret(const Basvuru &b) { return para::tlKisa(b.ucret) + QStringLiteral(" + KDV"); }

}  // namespace firma_paket_ilanlari

TeslimFirmaPaketIlanlari::TeslimFirmaPaketIlanlari(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimFirmaPaketIlanlari"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  // liste_ is still unset here, so this draws the bare section without claiming that there are no
  // applications.
  ciz();
  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
}

TeslimFirmaPaketIlanlari::~TeslimFirmaPaketIlanlari() { yenileme_.durdur(); }

QCoro::Task<> TeslimFirmaPaketIlanlari::yukle() {
  // The widget may be destroyed while the read is suspended; the guard is tested after the wait on
  // both paths before a member is touched.
  QPointer<TeslimFirmaPaketIlanlari> ben(this);
  try {
    QList<kurye_firmasi_ilanlari::Basvuru> l = co_await kurye_firmasi_ilanlari::basvurulariOku(kod_);
    if (!ben) co_return;
    // The list is replaced only after a complete read, so a failure cannot leave half of it.
    liste_ = std::move(l);
  } catch (...) {
    if (!ben) co_return;
    // The rows already shown stay; the failure shows in the box above them.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

void TeslimFirmaPaketIlanlari::ciz() {
  using firma_paket_ilanlari::Rozet;
  bilesenler::duzeniBosalt(duzen_);
  if (!hata_.isEmpty()) duzen_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  QList<QWidget *> satirlar;
  // An unset list means nothing has been read yet and gives no row; only a list that was read and
  // is empty gives "Henüz yok.".
  if (liste_ && liste_->empty()) {
    auto *l = new QLabel(QStringLiteral("Henüz yok."));
    l->setObjectName(QStringLiteral("bos"));
    ogeler::rol(l, Rol::ikincil);
    satirlar << l;
  } else if (liste_) {
    for (const kurye_firmasi_ilanlari::Basvuru &b : *liste_) {
      auto *satir = new QWidget;
      satir->setObjectName(QStringLiteral("basvuru"));
      auto *akis = new ogeler::AkisDuzeni(satir, 8);
      akis->setContentsMargins(0, 4, 0, 4);
      // Adds one plain-text label to the current row; the names come from outside and must not be
      // read as markup.
      auto ekle = [&](const QString &metin, Rol rol, const QString &olcu = {}) {
        auto *e = new QLabel(metin, satir);
        e->setTextFormat(Qt::PlainText);
        ogeler::rol(e, rol, olcu);
        akis->addWidget(e);
        return e;
      };
      ekle(teslim_ilan_ayarlari::saat(b.zaman), Rol::ikincil);
      const QString &firma = b.firmaAdi;
      ekle(firma.isEmpty() ? QStringLiteral("İşletme") : firma, Rol::metin,
           QStringLiteral("font-weight:700;"));
      ekle(firma_paket_ilanlari::ucret(b), Rol::metin);
      // Without a courier name the phone number stands in, so the row still tells who applied.
      ekle(b.kurye.isEmpty() ? b.tel : b.kurye, Rol::metin);
      const Rozet r = firma_paket_ilanlari::rozet(b);
      // Fill and text colour follow the kind, not the wording, so a suffix such as " · iptal"
      // leaves them unchanged.
      const teslim_bolge_renkleri::R zemin =
          r.tur == Rozet::Tur::bekliyor  ? teslim_bolge_renkleri::R::bekleZemin
          : r.tur == Rozet::Tur::secildi ? teslim_bolge_renkleri::R::iyiZemin
                                         : teslim_bolge_renkleri::R::griZemin;
      const teslim_bolge_renkleri::R yazi =
          r.tur == Rozet::Tur::bekliyor  ? teslim_bolge_renkleri::R::bekleYazi
          : r.tur == Rozet::Tur::secildi ? teslim_bolge_renkleri::R::iyiYazi
                                         : teslim_bolge_renkleri::R::griYazi;
      auto *rz = ogeler::paletRozeti(r.metin, teslim_bolge_renkleri::renk(zemin),
                                     teslim_bolge_renkleri::renk(yazi), satir);
      rz->setObjectName(QStringLiteral("durumRozeti"));
      akis->addWidget(rz);
      if (b.odendi) ekle(QStringLiteral("ödendi"), Rol::basari);
      satirlar << satir;
      // The line follows each row, the last one included.
      auto *cizgi = new QFrame;
      cizgi->setFrameShape(QFrame::HLine);
      ogeler::rol(cizgi, Rol::ikincil);
      satirlar << cizgi;
    }
  }
  duzen_->addWidget(teslim_ilan_ayarlari::bolum(QStringLiteral("Kuryelerinizin ilanları"), satirlar, this));
  Q_EMIT cizildi();
}
