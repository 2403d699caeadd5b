/*
 * Builds a travel place from its row of table Map, opening a database connection for the call and
 * handing the caller a new record.
 */
#include "data/FMapDidian.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"

FMapDidian& FMapDidian::GO() { return Singleton<FMapDidian>::Get(); }

Sp<DMapDidian> FMapDidian::SCDidian(int zid) {
    SQLiteHelper db;
    auto v = std::make_shared<DMapDidian>();
    v->Zid = zid;
    v->Name = db.QueryString("Map", "Name", zid);
    v->Miaoshu = db.QueryString("Map", "Miaoshu", zid);
    db.SQLiteClose();
    return v;
}
