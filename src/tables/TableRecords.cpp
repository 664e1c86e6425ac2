/*
 * Maps each table record to and from JSON, one pair of free functions per type, which the JSON
 * library and the loader find by overload. The strings are the key names in the shipped files, so
 * both directions must spell them alike.
 */
#include "tables/TableRecords.h"

using JsonUtil::ReadField;

void from_json(const Json& json, TableTile& out)
{
    ReadField(json, "x", out.x);
    ReadField(json, "y", out.y);
}

void to_json(Json& json, const TableTile& in) { json = Json { { "x", in.x }, { "y", in.y } }; }

// The tile list is read element by element through the TableTile overload above.
void from_json(const Json& json, TableBlock& out)
{
    ReadField(json, "index", out.index);
    ReadField(json, "tile", out.tile);
}

// Offsets go out as they stand in memory: a block loaded by LoadLocalData writes x 2 lower than
// its file had it.
void to_json(Json& json, const TableBlock& in) { json = Json { { "index", in.index }, { "tile", in.tile } }; }

void from_json(const Json& json, TableSpawnBlock& out)
{
    ReadField(json, "index", out.index);
    // The double l is part of the file's key; correcting it here alone would leave every weight at
    // 0.
    ReadField(json, "probabillity", out.probabillity);
    ReadField(json, "score", out.score);
}

void to_json(Json& json, const TableSpawnBlock& in)
{
    json = Json { { "index", in.index }, { "probabillity", in.probabillity }, { "score", in.score } };
}

void from_json(const Json& json, TableMission& out)
{
    // Read through an int because the file stores the type as a number. Starting from the current
    // value keeps the default when the key is absent.
    int type = static_cast<int>(out.type);
    ReadField(json, "index", out.index);
    ReadField(json, "line", out.line);
    ReadField(json, "type", type);
    ReadField(json, "reward", out.reward);
    // The cast does no range check: 2 becomes MULTIPLE, and a number without an enumerator is
    // carried as it is.
    out.type = static_cast<MISSION_TYPE>(type);
}

void to_json(Json& json, const TableMission& in)
{
    json = Json { { "index", in.index }, { "line", in.line }, { "type", static_cast<int>(in.type) },
        { "reward", in.reward } };
}

void from_json(const Json& json, TableCombo& out)
{
    ReadField(json, "combo", out.combo);
    ReadField(json, "bonus", out.bonus);
}

void to_json(Json& json, const TableCombo& in) { json = Json { { "combo", in.combo }, { "bonus", in.bonus } }; }

void from_json(const Json& json, TableScore& out) { ReadField(json, "bonus", out.bonus); }

// The outer braces matter: without them the two values would form an array instead of an object.
void to_json(Json& json, const TableScore& in) { json = Json { { "bonus", in.bonus } }; }

void from_json(const Json& json, TableLanguageData& out)
{
    ReadField(json, "key", out.key);
    ReadField(json, "KO", out.KO);
    ReadField(json, "EN", out.EN);
    ReadField(json, "ES", out.ES);
    ReadField(json, "RU", out.RU);
    ReadField(json, "ZH", out.ZH);
    ReadField(json, "HI", out.HI);
    ReadField(json, "DE", out.DE);
    ReadField(json, "JA", out.JA);
    ReadField(json, "FR", out.FR);
    // ID is a language column like the others, not an identifier; the row is identified by key.
    ReadField(json, "ID", out.ID);
}

void to_json(Json& json, const TableLanguageData& in)
{
    json = Json { { "key", in.key }, { "KO", in.KO }, { "EN", in.EN }, { "ES", in.ES }, { "RU", in.RU },
        { "ZH", in.ZH }, { "HI", in.HI }, { "DE", in.DE }, { "JA", in.JA }, { "FR", in.FR }, { "ID", in.ID } };
}
