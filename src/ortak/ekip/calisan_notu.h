// The dismissible note that tells a business its couriers and staff work
// through the separate employee app. Once closed it stays closed on this
// computer for that business (persistent flag "calisanUygulamasiNotu:" + code).
//
// The page keeps its top (section header, `CalisanUygulamasiNotu`,
// `AcikVardiyalar` keyed "vardiya" + code), the person-number field and the
// open form (`CalisanFormu`, keyed "form" + opening count) and the report
// (`AylikRapor`) across redraws; the rest is drawn anew. While a save runs the
// form's "Kaydet" is off and a second save is refused, so a double press cannot
// add an employee twice.
#pragma once
#include <QFrame>
#include <QString>

class QToolButton;

class CalisanUygulamasiNotu : public QFrame {
  Q_OBJECT
 public:
  explicit CalisanUygulamasiNotu(QString isletmeKodu, QWidget *ust = nullptr);
  static QString anahtar(const QString &isletmeKodu);
  bool kapali() const { return _kapali; }
  QToolButton *kapatDugmesi() const { return kapat_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // A closed note stays hidden whatever its parent shows.
  void setVisible(bool gorunur) override;

 private:
  void _kapat();
  QString kod_;
  bool _kapali = false;
  QToolButton *kapat_ = nullptr;
};
