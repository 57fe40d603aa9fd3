// The staff and earnings tab of the accounting page and its section work
// history. The tab shows what each person worked, earned, was paid and still
// holds in the period, all from the page's summary; from a row the owner
// records a payment, an advance or an incoming invoice through the page's
// action routine and opens the person's invoices. Below the table stand the
// period's payments (each can be deleted) and the detailed histories: the
// couriers' earnings history or one staff section's work history.
//
// The accounting page's slots "Personel ve hakediş", "Kurye hakediş düzeni",
// "Hakediş ödemeleri" and "Maaşlar" hold these components. `Personel` draws the
// staff tab from the page's summary alone (row key "tur|kisi|sifat"; chips
// count the whole period, totals come from the summary); its writes go through
// the page's `yap`, so a successful one rebuilds the tab (its key holds the
// refresh counter) and every choice returns to its start. While a write runs
// its "Kaydet" and "sil" are off. The payments list makes its lines only when
// unfolded (a courier firm's period holds thousands). `bolumAdlariOku` gives the
// section names (one read per business for the run) or "Salon"/"Mutfak". The invoice panel under a row is the
// person's `KisiFaturalari`. `CalisanGecmisi` (the accounting one, keyed "cg" +
// section + days) reads through `muhasebe_arka::calisanGecmisi`. The person table's rows
// are painted (`detail::KisiTablosu`, `muhasebe_kisi_tablosu.h`): a widget per
// cell, each with its own sheet, made the tab of 500 people take four seconds.
// Each text takes the font and colour of a hidden label of its role, the "E"
// badge and the row buttons are pictures of hidden widgets of the kit (kept
// until the theme changes), and only the rows in view are drawn; an open pay
// form or invoice panel stands as widgets between two painted runs. The
// payments list looks the names up once per drawing, not once per line.
#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_kisi_tablosu.h"
#include "muhasebe/muhasebe_yuvalari.h"
#include "platform/json.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace muhasebe {

// The business's section names (muhasebe_arka::bolumAdlari): one read per
// business for the run; a failure gives the two defaults.
QCoro::Task<muhasebe_arka::BolumAdlari> bolumAdlariOku(QString kod);
// Tests: the kept names forgotten.
void bolumAdlariniUnut();
// Worked minutes: "—" for 0, else "1 sa 30 dk", "2 sa".
QString sure(double dakika);
// The minutes of the section history: always both parts ("0 sa 45 dk").
QString gecmisSure(double dakika);
// A person's row key: "tur|kisi|sifat".
QString satirAnahtari(const muhasebe_arka::OzetKisisi &kisi);
// Whether the person belongs to the filter kind ("hepsi", "sigortali",
// "sabitEsnaf", "gelen", "calisan").
bool uyar(const QString &tur, const muhasebe_arka::OzetKisisi &kisi);
// The filter kinds and their chip labels, in the order of the chips.
const QList<QPair<QString, QString>> &personelSuzgecleri();
// The "Görev" text of a person with the section names.
QString gorevMetni(const muhasebe_arka::OzetKisisi &kisi, const muhasebe_arka::BolumAdlari &bolumAdlari);
// The name of the person of that kind and key in the summary; the key when
// there is none.
QString kimAdi(const muhasebe_arka::MuhasebeOzeti &ozet, const QString &tur, const QString &kisi);
// The kind text of a payment line ("tahsilat", "avans", "fatura No …",
// "ödeme").
QString odemeTuruMetni(const muhasebe_arka::PersonelOdemesi &odeme);

// The work history of one staff section ("mutfak" or "salon") in the period.
class CalisanGecmisi : public QWidget {
  Q_OBJECT
 public:
  CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QWidget *ust = nullptr);

  // Tests.
  const std::optional<QList<muhasebe_arka::CalisanKaydi>> &calisanlar() const { return liste_; }
  QString hata() const { return hata_; }
  const QSet<QString> &seciliTurler() const { return secili_; }
  std::optional<qint64> acik() const { return acik_; }
  void turSec(const QString &tur);
  void ac(qint64 id);
  QString toplamMetni() const;
  QStringList satirMetinleri() const;
  QStringList mesaiMetinleri() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  QString kod_, ilk_, son_, bolum_;
  std::optional<QList<muhasebe_arka::CalisanKaydi>> liste_;
  QString hata_;
  QSet<QString> secili_;
  std::optional<qint64> acik_;
  QVBoxLayout *duzen_ = nullptr;
};

// The tab "Personel ve hakediş".
class Personel : public QWidget {
  Q_OBJECT
 public:
  Personel(muhasebe_arka::MuhasebeOzeti ozet, Yap yap, QString kod, QString ilk, QString son,
           std::function<void()> oku, QWidget *ust = nullptr);

  // A new summary of the same period: the tab draws it and keeps what is
  // open (filter, pay form, invoice panel, sections).
  void ozetAyarla(muhasebe_arka::MuhasebeOzeti ozet);
  void suzgecSec(const QString &tur);
  void odemeAc(const QString &anahtar);
  void odemeKapat();
  void faturalar(const QString &anahtar);
  void ayrintiSec(const QString &bolum);
  void odemeleriAc(bool acik);
  QCoro::Task<> kaydet();
  // Removes the payment record `id` (as received) once the user agrees.
  QCoro::Task<> odemeSil(Json id);

  // Tests.
  QString suzgec() const { return suzgec_; }
  std::optional<QString> acikOdeme() const { return acikOdeme_; }
  std::optional<QString> acikFatura() const { return acikFatura_; }
  std::optional<QString> ayrinti() const { return ayrinti_; }
  QString odemeTuru() const { return odemeTuru_; }
  const muhasebe_arka::BolumAdlari &bolumAdlari() const { return bolumAdlari_; }
  bool yaziyor() const { return yaziyor_; }
  QLineEdit *alan(const QString &ad) const;
  QComboBox *turSecimi() const;
  QPushButton *dugme(const QString &ad) const;
  QStringList satirAnahtarlari() const;
  QStringList satirMetni(const QString &anahtar) const;
  // The painted rows: the run that holds the row, a row button's text and
  // place in that run (nothing / empty when the row has no such button).
  detail::KisiTablosu *satirTablosu(const QString &anahtar) const;
  std::optional<QString> satirDugmeMetni(const QString &anahtar, const QString &ad) const;
  QRect satirDugmeAlani(const QString &anahtar, const QString &ad) const;
  QStringList toplamMetinleri() const;
  QStringList odemeMetinleri() const;
  QStringList cipMetinleri() const;
  QStringList ilanMetinleri() const;
  QWidget *ayrintiGovdesi() const { return ayrintiGovde_; }

 private:
  QCoro::Task<> adlariOku();
  void ciz();
  void tabloyuCiz();
  void odemeleriCiz();
  void ayrintiyiCiz();
  QWidget *odemeFormu(const muhasebe_arka::OzetKisisi &kisi, QWidget *ust);
  const muhasebe_arka::OzetKisisi *kisiBul(const QString &anahtar) const;
  void satirEylemi(const QString &anahtar, const QString &ad);
  void yaziyorAyarla(bool y);

  muhasebe_arka::MuhasebeOzeti ozet_;
  Yap yap_;
  QString kod_, ilk_, son_;
  std::function<void()> oku_;
  QString suzgec_ = QStringLiteral("hepsi");
  std::optional<QString> acikOdeme_, acikFatura_, ayrinti_;
  QString odemeTuru_ = QStringLiteral("odeme");
  QString tutarMetni_, notMetni_, belgeMetni_, kdvMetni_;
  muhasebe_arka::BolumAdlari bolumAdlari_;
  bool yaziyor_ = false;
  bool odemelerAcik_ = false;
  QVBoxLayout *ciplerYeri_ = nullptr, *ilanYeri_ = nullptr, *tabloYeri_ = nullptr, *odemeYeri_ = nullptr,
              *ayrintiYeri_ = nullptr;
  QPointer<QWidget> ayrintiGovde_;
  // The open invoice panel's content and whose it is.
  QPointer<QWidget> faturalar_;
  QString faturalarAnahtari_;
  // The painted runs of the person table, in order.
  QList<QPointer<detail::KisiTablosu>> satirTablolari_;
};

}  // namespace muhasebe
