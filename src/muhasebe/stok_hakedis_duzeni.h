// The courier earnings arrangement: the panel of the accounting tab "Kurye
// hakediş düzeni" with one form for the insured couriers and one for the
// self-employed couriers, each editing its record in the tree
// ("firmalar/<code>/hakedisDuzeni" or ".../hakedisDuzeniEsnaf"), each with its
// payment calendar ("odeme_takvimi_oku" / "odeme_takvimi_kaydet"). A form
// whose own record is missing opens on the other record's kind and proposes
// its values (the self-employed pay is the insured pay times 1.2, the
// insured pay the self-employed pay divided by 1.2); an empty field saves its
// proposal.
//
// `MuhasebeHakedisFormu` edits one tree record ("firmalar/<code>/hakedisDuzeni"
// or "hakedisDuzeniEsnaf"); its seven fields and its payment calendar
// outlive each redraw (taken out and put back), so a kind switch keeps what was
// typed and the calendar is read once. `duzenOnerisi` is the proposal rule (×
// 1.2 or × 1/1.2, `std::round` of × 100, i.e. halves away from zero).
// `MuhasebeOdemeTakvimi` compares the JSON texts of the current and the saved
// map (ordered JSON, so key order counts) to show "Tarihleri kaydet";
// the calendar's reads and saves are muhasebe_arka's.
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "muhasebe/muhasebe_arka.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace muhasebe {

// A number without a fractional part as its digits (12.0 gives 12), any
// other in its shortest text with a point (83.33).
QString duzenSayiMetni(double sayi);
// The proposals of a form from the other record (a field key to its text);
// `esnaf` names the form.
QHash<QString, QString> duzenOnerisi(const std::optional<muhasebe_arka::HakedisDuzeni> &diger, bool esnaf);
// A record value as Turkish money: "1.234,5 ₺", "0 ₺" for no number.
QString duzenTl(const std::optional<double> &deger);
// One line describing a record.
QString duzenMetni(const muhasebe_arka::HakedisDuzeni &duzen);

class MuhasebeOdemeTakvimi;

class MuhasebeHakedisFormu : public QWidget {
  Q_OBJECT
 public:
  MuhasebeHakedisFormu(QString kod, bool esnaf, std::optional<QString> profil, QWidget *ust = nullptr);

  std::optional<QString> etkinTur() const;
  QHash<QString, QString> oneri() const { return duzenOnerisi(diger_, esnaf_); }
  // The number of a field for saving; nothing when missing, negative or no
  // number (an empty field takes its proposal).
  std::optional<double> sayi(const QString &alan) const;
  void turSec(const QString &tur);
  void iptalDahilAyarla(bool dahil);
  QCoro::Task<> kaydet();

  // Tests.
  bool yuklendi() const { return yuklendi_; }
  bool mesgul() const { return mesgul_; }
  QString mesaj() const { return mesaj_; }
  QLineEdit *alan(const QString &anahtar) const { return alanlar_.value(anahtar); }
  const std::optional<QList<muhasebe_arka::HakedisGecmisi>> &gecmis() const { return gecmis_; }
  QStringList gecmisMetinleri() const;
  QString bilgi() const;
  MuhasebeOdemeTakvimi *takvim() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> digeriniOku();
  QCoro::Task<> kendiniOku();
  QCoro::Task<> gecmisiOku();
  void ciz();
  void alanlariGuncelle();

  QString kod_;
  bool esnaf_ = false;
  std::optional<QString> profil_;
  bool yuklendi_ = false;
  QString okumaHatasi_;  // the failed read of the form's own record
  std::optional<QString> secili_;
  bool iptalDahil_ = false;
  QString mesaj_;
  bool mesgul_ = false;
  std::optional<QList<muhasebe_arka::HakedisGecmisi>> gecmis_;
  std::optional<muhasebe_arka::HakedisDuzeni> diger_;
  QHash<QString, QLineEdit *> alanlar_;
  QVBoxLayout *govde_ = nullptr;
  QPointer<MuhasebeOdemeTakvimi> takvim_;
  QLabel *mesajEtiketi_ = nullptr;
  QPushButton *kaydetDugmesi_ = nullptr;
};

// The two forms: side by side from 1024 px, else one under the other; the
// listing choice card under the self-employed form for profile kinds other
// than "kurye_firma", "restoran" and "market".
class KuryeHakedisDuzeni : public QWidget {
  Q_OBJECT
 public:
  KuryeHakedisDuzeni(QString kod, std::optional<QString> profil, QWidget *ust = nullptr);
  MuhasebeHakedisFormu *sigortali() const { return sigortali_; }
  MuhasebeHakedisFormu *esnaf() const { return esnaf_; }
  bool yanYana() const;

 protected:
  void resizeEvent(QResizeEvent *e) override;

 private:
  QBoxLayout *duzen_ = nullptr;
  MuhasebeHakedisFormu *sigortali_ = nullptr, *esnaf_ = nullptr;
};

// The payment calendar of one kind ("sigortali" or "esnaf").
class MuhasebeOdemeTakvimi : public QWidget {
  Q_OBJECT
 public:
  MuhasebeOdemeTakvimi(QString sahip, QString tur, QWidget *ust = nullptr);

  // The value of a key: a number truncated, else the default.
  int g(const QString &anahtar, int varsayilan) const;
  QString ornek() const;
  void periyotSec(const std::optional<QString> &periyot);
  void gunSec(int gun);
  void kutuYaz(const QString &anahtar, const QString &metin);
  QCoro::Task<> kaydet();

  // Tests.
  bool okundu() const { return okundu_; }
  const std::optional<muhasebe_arka::OdemeTakvimi> &harita() const { return harita_; }
  bool degisti() const;
  QString mesaj() const { return mesaj_; }
  QString seciliCip() const;
  QLineEdit *kutu(const QString &anahtar) const;
  QPushButton *kaydetDugmesi() const;

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> oku();
  void ciz();
  QString sahip_, tur_;
  bool okundu_ = false;
  QString okumaHatasi_;  // the failed read, before any calendar
  std::optional<muhasebe_arka::OdemeTakvimi> harita_, kayitli_;
  QString mesaj_;
  QHash<QString, QString> kutuMetinleri_;  // what is typed, per key and "periyot"
  QVBoxLayout *duzen_ = nullptr;
};

}  // namespace muhasebe
