// The signed-in user's finished tutorial keys on the backend: read
// ("ogretici_durumum") and marked or cleared ("ogretici_isaretle"). The
// kit's tutorial (ortak/ogeler/ogretici) keeps the shared list.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace ogretici_kayitlari {

// Each key as a text (a key that is no text as its written form); null is
// no key. Throws on a failure and on an answer that is no list.
QCoro::Task<QStringList> oku();
// Marks (`isaret` true) or clears `anahtar`; failures reach the caller.
QCoro::Task<> isaretle(QString anahtar, bool isaret);

}  // namespace ogretici_kayitlari
