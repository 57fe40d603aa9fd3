/*
 * Runs a widget that imports shops from a CSV file and shows the state of the imported shops and
 * past imports. A chosen file passes through dosyayiYukle, which parses it and lets
 * dukkanSutunlari guess the column matching; the user may correct that matching before aktar sends
 * the records. Members such as satirlar_, secim_, durum_ and mesgul_ hold the whole state, and ciz
 * rebuilds the cards from them, so a change shows once ciz has run. After an import, an undo or a
 * link request, oku fetches the status again. The coroutines hold the widget through a QPointer
 * and test it after waiting, because the box may be destroyed meanwhile.
 */
#include "isletme_ayar/dukkanlar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "isletme_ayar/ice_aktarma_ogeleri.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_bolge.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "veri/ice_aktarim.h"
#include "zemvar/paketler.h"

namespace yardim = isletme_ayar_veriler_yardim;

namespace isletme_ayar_veriler {

// The order counts: dukkanSutunlari tries the fields from the top for each column. The patterns
// are lower case and without Turkish letters because they are matched against the simplified
// header, not the text in the file. Each key also becomes the key of the value in the records that
// aktar sends, and "ad" is the one eslesmeBolumu insists on.
const QList<DukkanAlani> &dukkanAlanlari() {
  static const QList<DukkanAlani> l = {
      {QStringLiteral("ad"), QStringLiteral("Dükkân adı *"),
       QRegularExpression(QStringLiteral("^(ad|isim|dukkan|isyeri|firma|unvan|name|musteri)"))},
      {QStringLiteral("adres"), QStringLiteral("Adres"), QRegularExpression(QStringLiteral("adres|address"))},
      {QStringLiteral("telefon"), QStringLiteral("Telefon"),
       QRegularExpression(QStringLiteral("tel|gsm|phone"))},
  };
  return l;
}

// With the simplified headers "dukkan", "adres", "tel", column 0 takes "ad". Column 1 also begins
// with "ad", but that field is gone, so the search moves on to "adres"; column 2 gets "telefon". A
// column that matches no free field gets no entry and is left out of the import until the user
// picks a field for it.
ice_aktarma::Eslesme dukkanSutunlari(const QStringList &basliklar) {
  ice_aktarma::Eslesme e;
  QSet<QString> alinan;
  for (int i = 0; i < basliklar.size(); ++i) {
    const QString sade = yardim::sadeBaslik(basliklar[i]);
    for (const DukkanAlani &a : dukkanAlanlari()) {
      if (alinan.contains(a.anahtar) || !a.desen.match(sade).hasMatch()) continue;
      e.ayarla(i, a.anahtar);
      alinan.insert(a.anahtar);
      // One field per column: without this stop a header fitting two patterns would use up both
      // fields.
      break;
    }
  }
  return e;
}

}  // namespace isletme_ayar_veriler

namespace {

// A kind without a label here is shown under its raw name, so a new kind still gives a readable
// line.
QString dukkanTurEtiketi(const QString &tur) {
  if (tur == u"kuryeler") return QStringLiteral("Kurye listesi");
  if (tur == u"dukkanlar") return QStringLiteral("Dükkân (işyeri) listesi");
  if (tur == u"paketler") return QStringLiteral("Geçmiş paketler");
  return tur;
}

// A row of a list card, its content side by side (the layout's widget is the
// row): a thin rule above every row but the first.
QHBoxLayout *dukkanSatiri(QWidget *ust, bool &ilk) {
  auto *s = new QFrame(ust);
  s->setObjectName(QStringLiteral("dukkanSatiri"));
  s->setAttribute(Qt::WA_StyledBackground);
  if (!ilk) ogeler::rol(s, ogeler::Rol::ustCizgi);
  // The flag belongs to the caller: a card starts it at true once, and this line makes its later
  // rows draw the rule.
  ilk = false;
  auto *sy = new QHBoxLayout(s);
  sy->setContentsMargins(0, 6, 0, 6);
  return sy;
}

}  // namespace

// Draws once before any status exists, so the file card is usable at once and the other two cards
// are absent until oku has an answer. The task is not awaited; QCoro starts it immediately and it
// carries on by itself.
DukkanlarKutusu::DukkanlarKutusu(QString kod, QString ad, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), ad_(std::move(ad)) {
  setObjectName(QStringLiteral("DukkanlarKutusu"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(16);
  ciz();
  oku();
}

QCoro::Task<> DukkanlarKutusu::oku() {
  QPointer<DukkanlarKutusu> ben(this);
  // The cards keep the last status: the list is a view beside the import.
  std::optional<isletme_ayar_arka::AktarimDurumu> c = co_await isletme_ayar_arka::aktarimDurumu(kod_);
  // Reached after a wait, so the box may be gone; an empty answer leaves the shown status as it
  // was.
  if (!ben || !c) co_return;
  ben->durum_ = std::move(*c);
  ben->ciz();
}

QCoro::Task<> DukkanlarKutusu::dosyaSec() {
  QPointer<DukkanlarKutusu> ben(this);
  const QString grup = QStringLiteral("CSV");
  const QStringList uzantilar = {QStringLiteral("csv"), QStringLiteral("txt")};
  const std::optional<QString> yol = co_await yardim::dosyaSor(this, grup, uzantilar);
  // A cancelled choice ends here, keeping the loaded file and the messages.
  if (!ben || !yol) co_return;
  ben->dosyayiYukle(*yol);
}

// Replaces the loaded file only once the new one has been read and has a header plus at least one
// row. On either failure the earlier file, its rows and its matching stay, and just the messages
// change.
void DukkanlarKutusu::dosyayiYukle(const QString &yol) {
  mesaj_.clear();
  hata_.clear();
  QByteArray bayt;
  try {
    bayt = yardim::dosyaOku(yol);
  } catch (const std::exception &e) {
    // An unreadable file changes nothing but the error.
    hata_ = paketler::hataMetni(e);
    ciz();
    return;
  }
  QList<QStringList> satirlar = yardim::csvCoz(yardim::dosyaMetni(bayt));
  if (satirlar.size() < 2) {
    hata_ = QStringLiteral("Dosyada başlık satırı ve en az bir kayıt olmalı (Excel'de Farklı kaydet › CSV).");
    ciz();
    return;
  }
  QStringList basliklar;
  for (const QString &h : satirlar.first()) basliklar.append(h.trimmed());
  // From here the rows are records only, so the row count, the preview and the import all leave
  // the header out.
  satirlar.removeFirst();
  dosyaAdi_ = QFileInfo(yol).fileName();
  // Must come before the headers are moved into basliklar_ on the next step. Choices made for an
  // earlier file are dropped, as their column numbers mean nothing here.
  secim_ = isletme_ayar_veriler::dukkanSutunlari(basliklar);
  basliklar_ = std::move(basliklar);
  satirlar_ = std::move(satirlar);
  ciz();
}

// An empty field means the column is not imported. The redraw is needed because the preview, the
// notice on the missing name and the import button all depend on the matching.
void DukkanlarKutusu::sutunSec(int sutun, std::optional<QString> alan) {
  if (alan)
    secim_.ayarla(sutun, *alan);
  else
    secim_.kaldir(sutun);
  ciz();
}

// Sends the loaded rows chunk after chunk, each waiting for the reply to the one before. Success
// empties the loaded file and reads the status again; a failure keeps file and matching, so the
// user can start again from the same card.
QCoro::Task<> DukkanlarKutusu::aktar() {
  // Stops a second run while one is waiting; set before the first wait, so two quick clicks cannot
  // both pass.
  if (mesgul_) co_return;
  QPointer<DukkanlarKutusu> ben(this);
  mesgul_ = true;
  hata_.clear();
  ciz();
  // All records are built before the first wait, so the loop below does not touch the box's rows.
  Json kayitlar = Json::array();
  for (const QStringList &s : satirlar_) {
    Json k = Json::object();
    // Only matched columns enter the record. A row shorter than the header gives empty text for
    // its lacking cells instead of an index out of range: with 2 cells, column 2 is sent as "".
    for (const auto &[sutun, alan] : secim_.girdiler())
      k[json::ss(alan)] = json::ss(sutun < s.size() ? s[sutun].trimmed() : QString());
    kayitlar.push_back(std::move(k));
  }
  // Copies live in the coroutine, so they stay valid even if the box is destroyed during a wait.
  const QString kod = kod_;
  const QString dosya = dosyaAdi_;
  qint64 eklenen = 0, atlanan = 0;
  std::optional<qint64> aktarimNo;
  try {
    // 2500 records go out as 0–999, 1000–1999 and 2000–2499; the inner bound cuts the last chunk
    // short.
    for (size_t bas = 0; bas < kayitlar.size(); bas += 1000) {
      Json parca = Json::array();
      for (size_t i = bas; i < std::min(kayitlar.size(), bas + 1000); ++i) parca.push_back(kayitlar[i]);
      const isletme_ayar_arka::AktarimParcasi c =
          co_await isletme_ayar_arka::dukkanParcasiAktar(kod, std::move(parca), aktarimNo, dosya);
      if (!ben) co_return;
      // The first chunk goes without an id; the id from its reply goes with the next one, which
      // ties the chunks into one import.
      aktarimNo = c.aktarim;
      eklenen += c.eklenen;
      atlanan += c.atlanan;
    }
  } catch (...) {
    // The text is taken from the current exception first, then the box is tested, as the failure
    // may arrive after it closed.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->mesgul_ = false;
    ben->hata_ = m.isEmpty() ? QStringLiteral("Aktarılamadı.") : m;
    ben->ciz();
    co_return;
  }
  // Skipped rows are named only when there are some: 120 and 3 give "120 kayıt aktarıldı, 3 satır
  // atlandı.", 120 and 0 give "120 kayıt aktarıldı."
  QString m = QString::number(eklenen) + QStringLiteral(" kayıt aktarıldı");
  if (atlanan >= 1) m += QStringLiteral(", ") + QString::number(atlanan) + QStringLiteral(" satır atlandı");
  ben->mesaj_ = m + QLatin1Char('.');
  ben->mesgul_ = false;
  // Empty headers are what hides the matching section in dosyaKarti, so the same rows are not
  // offered for import again.
  ben->basliklar_.clear();
  ben->satirlar_.clear();
  ben->dosyaAdi_.clear();
  ben->ciz();
  ben->oku();
}

// Asks first, then undoes the import and reads the status again; the "geri alındı" mark comes from
// that new status, not from a local change. The id is passed on as the Json value the status gave.
QCoro::Task<> DukkanlarKutusu::geriAl(Json id) {
  QPointer<DukkanlarKutusu> ben(this);
  const QString soru = QStringLiteral("Bu aktarımın bütün kayıtları silinsin mi?");
  const QString evet = QStringLiteral("Sil");
  const bool tamam = co_await bilesenler::onayIste(this, soru, evet, true);
  if (!ben || !tamam) co_return;
  try {
    co_await isletme_ayar_arka::aktarimiGeriAl(kod_, std::move(id));
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  ben->oku();
}

// The row changes from the button to its new state through the status read at the end; on failure
// the button stays and the error appears in the file card.
QCoro::Task<> DukkanlarKutusu::baglantiIste(QString numara) {
  QPointer<DukkanlarKutusu> ben(this);
  try {
    co_await ice_aktarim::firmaListesineEkle(kod_, numara);
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    ben->hata_ = m;
    ben->ciz();
    co_return;
  }
  if (!ben) co_return;
  ben->oku();
}

QString DukkanlarKutusu::dukkanMesaji(const QString &dukkan) const {
  // Before the first status, or when it carries no firm number, the box's own code stands in, so
  // the message does not go out with an empty number.
  QString no = durum_ ? durum_->firmaNo : QString();
  if (no.isEmpty()) no = kod_;
  return QStringLiteral("Merhaba ") + dukkan +
         QStringLiteral(
             ", kurye hizmetimizi artık Velnora İşletme üzerinden veriyoruz: paketlerinizi girin, "
             "kuryeyi canlı izleyin. Ücretsiz kayıt: ") +
         ayarlar::webAdresi() + QStringLiteral("/kayit — kayıttan sonra Firmalar'dan bize (Firma No ") + no +
         QStringLiteral(") bağlantı isteği gönderin. (") + ad_ + QStringLiteral(")");
}

QString DukkanlarKutusu::davetBaglantisi(const isletme_ayar_arka::AktarilanDukkan &dukkan) const {
  // Only the digits: a number written with blanks ("0532 111 22 33") would
  // give a link that cannot be opened.
  QString tel = teslim_bolge::sadeTel(dukkan.telefon);
  // The country code replaces the leading zero: "0532 111 22 33" becomes "05321112233", then
  // "5321112233", and the link gets "905321112233".
  if (tel.startsWith(QLatin1Char('0'))) tel.remove(0, 1);
  return teslim_bolge::whatsappBaglantisi(QStringLiteral("90") + tel, dukkanMesaji(dukkan.ad));
}

// Rebuilds everything from the members, so pointers to earlier cards must not be kept across a
// call. The cards are added in call order, and the signal comes last, when all of them are in
// place.
void DukkanlarKutusu::ciz() {
  bilesenler::duzeniBosalt(duzen_);
  dosyaKarti();
  dukkanKarti();
  aktarimKarti();
  Q_EMIT cizildi();
}

// Card 1: the file and its import.
void DukkanlarKutusu::dosyaKarti() {
  QPointer<DukkanlarKutusu> ben(this);
  auto *k1 = new isletme_ayar_veriler::Kart(16, std::nullopt, this);
  k1->setObjectName(QStringLiteral("dosyaKarti"));
  auto *hap = new QLabel(QStringLiteral("Dükkân (işyeri) listesi"), k1);
  ogeler::rol(hap, ogeler::Rol::rozet,
              QStringLiteral("border-radius:10px;padding:2px 10px;font-size:12px;font-weight:600;"));
  k1->duzen()->addWidget(hap, 0, Qt::AlignLeft);
  QStringList etiketler;
  for (const auto &a : isletme_ayar_veriler::dukkanAlanlari()) etiketler.append(a.etiket);
  k1->ekle(isletme_ayar_veriler::yazi(
      QStringLiteral("Sütunlar: ") + etiketler.join(QStringLiteral(", ")) + QStringLiteral(" · CSV"), k1,
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  auto *ds = new QWidget(k1);
  auto *dy = new QHBoxLayout(ds);
  dy->setContentsMargins(0, 0, 0, 0);
  auto *sec = ice_aktarma::kucukDugme(
      QStringLiteral("Dosya seç"),
      [ben] {
        if (ben) bilesenler::arkada(ben->dosyaSec(), ben);
      },
      {}, ds);
  sec->setObjectName(QStringLiteral("dosyaSec"));
  dy->addWidget(sec);
  auto *ad =
      isletme_ayar_veriler::yazi(dosyaAdi_.isEmpty() ? QStringLiteral("Dosya seçilmedi") : dosyaAdi_, ds);
  ad->setObjectName(QStringLiteral("dosyaAdi"));
  dy->addWidget(ad, 1);
  k1->ekle(ds);
  if (!basliklar_.isEmpty()) eslesmeBolumu(k1);
  if (!mesaj_.isEmpty()) {
    auto *m = isletme_ayar_veriler::yazi(mesaj_, k1, ogeler::Rol::basariKoyu, {});
    m->setObjectName(QStringLiteral("mesaj"));
    k1->ekle(m);
  }
  if (!hata_.isEmpty()) {
    auto *h = isletme_ayar_veriler::yazi(hata_, k1, ogeler::Rol::hata, {});
    h->setObjectName(QStringLiteral("hata"));
    k1->ekle(h);
  }
  duzen_->addWidget(k1);
}

// The loaded file: its name and size, the column matching, the first rows and
// the import button.
void DukkanlarKutusu::eslesmeBolumu(isletme_ayar_veriler::Kart *k1) {
  QPointer<DukkanlarKutusu> ben(this);
  // The name is escaped because this label is rich text; a file name with "<" or "&" would
  // otherwise be read as markup.
  k1->ekle(isletme_ayar_veriler::yazi(QStringLiteral("<b>") + dosyaAdi_.toHtmlEscaped() +
                                          QStringLiteral("</b> · ") + QString::number(satirlar_.size()) +
                                          QStringLiteral(" satır"),
                                      k1, {}, Qt::RichText));
  QList<ice_aktarma::Alan> alanlar;
  for (const auto &a : isletme_ayar_veriler::dukkanAlanlari()) alanlar.append({a.anahtar, a.etiket});
  auto *izgara = new ice_aktarma::EslesmeIzgarasi(
      basliklar_, secim_, alanlar, QStringLiteral("— alma —"),
      [ben](int sutun, std::optional<QString> alan) {
        if (ben) ben->sutunSec(sutun, std::move(alan));
      },
      false, k1);
  k1->ekle(izgara);
  // Titles and the cells below both follow the order of secim_.girdiler(), which keeps each title
  // above its own column.
  QStringList basliklar;
  for (const auto &[sutun, alan] : secim_.girdiler())
    for (const auto &a : alanlar)
      if (a.anahtar == alan) basliklar.append(a.etiket);
  QList<QStringList> satirlar;
  for (int r = 0; r < std::min<int>(5, static_cast<int>(satirlar_.size())); ++r) {
    QStringList s;
    for (const auto &[sutun, alan] : secim_.girdiler())
      s.append(sutun < satirlar_[r].size() ? satirlar_[r][sutun] : QString());
    satirlar.append(std::move(s));
  }
  k1->ekle(ice_aktarma::onizleme(basliklar, satirlar, k1));
  const bool adVar = secim_.alanVar(QStringLiteral("ad"));
  // The action stays empty while an import runs or no column is matched to the shop name, so the
  // button then has nothing to start.
  std::function<void()> eylem;
  if (!mesgul_ && adVar)
    eylem = [ben] {
      if (ben) bilesenler::arkada(ben->aktar(), ben);
    };
  auto *b = isletme_ayar_veriler::dugme(
      mesgul_ ? QStringLiteral("Aktarılıyor…")
              : QString::number(satirlar_.size()) + QStringLiteral(" kaydı aktar"),
      eylem, true, k1);
  b->setObjectName(QStringLiteral("aktarDugmesi"));
  k1->duzen()->addWidget(b, 0, Qt::AlignLeft);
  if (!adVar) {
    auto *z = isletme_ayar_veriler::yazi(QStringLiteral("Zorunlu sütun seçilmedi: Dükkân adı *"), k1,
                                         ogeler::Rol::hata, {});
    z->setObjectName(QStringLiteral("zorunlu"));
    k1->ekle(z);
  }
}

// Card 2: the listed shops.
void DukkanlarKutusu::dukkanKarti() {
  QPointer<DukkanlarKutusu> ben(this);
  // An empty list that outlives the call, so the reference below can bind to either side without
  // copying; no status then looks the same as no shops, and the card is left out.
  static const QList<isletme_ayar_arka::AktarilanDukkan> hic;
  const QList<isletme_ayar_arka::AktarilanDukkan> &liste = durum_ ? durum_->dukkanlar : hic;
  if (!liste.isEmpty()) {
    auto *k2 = new isletme_ayar_veriler::Kart(16, std::nullopt, this);
    k2->setObjectName(QStringLiteral("dukkanKarti"));
    int sistemde = 0;
    for (const isletme_ayar_arka::AktarilanDukkan &d : liste)
      if (d.firma) ++sistemde;
    auto *t = isletme_ayar_veriler::yazi(
        QStringLiteral("Dükkânlar (%1 / %2 sistemde)").arg(sistemde).arg(liste.size()), k2,
        QStringLiteral("font-weight:600;"));
    t->setObjectName(QStringLiteral("dukkanBasligi"));
    k2->ekle(t);
    bool ilk = true;
    for (const isletme_ayar_arka::AktarilanDukkan &d : liste) {
      QHBoxLayout *sy = dukkanSatiri(k2, ilk);
      QWidget *s = sy->parentWidget();
      sy->addWidget(isletme_ayar_veriler::yazi(
                        d.ad + (d.adres.isEmpty() ? QString() : QStringLiteral(" · ") + d.adres), s),
                    1);
      // The order of the cases matters: the first two cover shops without a firm number, so the
      // later ones may read d.firma. Any link state other than "bagli" or "istek", an empty one
      // too, offers the request button.
      const bool firmaVar = d.firma.has_value();
      const QString &baglanti = d.baglanti;
      QWidget *sag = nullptr;
      if (!firmaVar && !d.telefon.isEmpty()) {
        const QString adresi = davetBaglantisi(d);
        sag = ice_aktarma::kucukDugme(
            QStringLiteral("WhatsApp ile kayda davet et"), [adresi] { teslim_bolge::acBekleme(adresi); }, {},
            s);
        sag->setObjectName(QStringLiteral("whatsappDavet"));
      } else if (!firmaVar) {
        sag = new QLabel(QStringLiteral("Telefon yok"), s);
        ogeler::rol(sag, ogeler::Rol::ikincil);
      } else if (baglanti == u"bagli") {
        sag = new QLabel(QStringLiteral("Bağlı"), s);
        ogeler::rol(sag, ogeler::Rol::basariKoyu);
      } else if (baglanti == u"istek") {
        sag = new QLabel(QStringLiteral("Onay bekliyor"), s);
        ogeler::rol(sag, ogeler::Rol::ikincil);
      } else {
        // Copied for the click handler, since d points into durum_, which a later oku replaces.
        const QString numara = *d.firma;
        auto *b = isletme_ayar_veriler::dugme(
            QStringLiteral("Bağlantı iste"),
            [ben, numara] {
              if (ben) bilesenler::arkada(ben->baglantiIste(numara), ben);
            },
            true, s);
        b->setObjectName(QStringLiteral("baglantiIste"));
        sag = b;
      }
      // Every case above has set sag, so it is not null here.
      sag->setProperty("durumMetni", true);
      sy->addWidget(sag);
      k2->ekle(s);
    }
    duzen_->addWidget(k2);
  }
}

// Card 3: earlier imports.
void DukkanlarKutusu::aktarimKarti() {
  QPointer<DukkanlarKutusu> ben(this);
  static const QList<isletme_ayar_arka::OncekiAktarim> hic;
  const QList<isletme_ayar_arka::OncekiAktarim> &onceki = durum_ ? durum_->aktarimlar : hic;
  if (!onceki.isEmpty()) {
    auto *k3 = new isletme_ayar_veriler::Kart(16, std::nullopt, this);
    k3->setObjectName(QStringLiteral("aktarimKarti"));
    k3->ekle(isletme_ayar_veriler::yazi(QStringLiteral("Önceki aktarımlar"), k3,
                                        QStringLiteral("font-weight:600;")));
    bool ilk = true;
    for (const isletme_ayar_arka::OncekiAktarim &a : onceki) {
      QHBoxLayout *sy = dukkanSatiri(k3, ilk);
      QWidget *s = sy->parentWidget();
      const std::optional<qint64> &ms = a.zaman;
      // A missing time and a time of 0 both show "-", which keeps 0 from appearing as a date in
      // 1970.
      const QString zaman = !ms || *ms == 0 ? QStringLiteral("-")
                                            : tema::tarihMetni(*ms) + QLatin1Char(' ') + tema::saatMetni(*ms);
      auto *l = isletme_ayar_veriler::yazi(dukkanTurEtiketi(a.tur) + QStringLiteral(" · ") +
                                               (a.dosya.isEmpty() ? QStringLiteral("dosya") : a.dosya) +
                                               QStringLiteral(" · ") + a.satir + QStringLiteral(" kayıt · ") +
                                               zaman,
                                           s);
      l->setObjectName(QStringLiteral("aktarimMetni"));
      sy->addWidget(l, 1);
      if (!a.geriAlindi) {
        // The handler keeps its own copy, because the list entry may be replaced before the click.
        const Json id = a.id;
        auto *g = new QPushButton(QStringLiteral("Geri al"), s);
        g->setObjectName(QStringLiteral("geriAl"));
        g->setFlat(true);
        // In a dialog Qt makes push buttons auto-default, so Enter could otherwise set off an
        // undo.
        g->setAutoDefault(false);
        g->setCursor(Qt::PointingHandCursor);
        ogeler::rol(g, ogeler::Rol::tehlikeBaglanti, QStringLiteral("QPushButton{padding:0;}"));
        connect(g, &QPushButton::clicked, this, [ben, id] {
          if (ben) bilesenler::arkada(ben->geriAl(id), ben);
        });
        sy->addWidget(g);
      } else {
        auto *g = new QLabel(QStringLiteral("geri alındı"), s);
        ogeler::rol(g, ogeler::Rol::ikincil);
        sy->addWidget(g);
      }
      k3->ekle(s);
    }
    duzen_->addWidget(k3);
  }
}
