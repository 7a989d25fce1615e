// Prints saved values as canonical JSON, the form the C++ tests print too: doubles and floats
// as the hex of their bits (so -0.0 and NaN compare exactly), a null array as an empty one.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static class Canonical {
    public static string TypeName(Type t) {
        if (t == typeof(int)) return "int";
        if (t == typeof(bool)) return "bool";
        if (t == typeof(DateTime)) return "datetime";
        if (t == typeof(List<int>)) return "list<int>";
        if (t == typeof(List<bool>)) return "list<bool>";
        if (t == typeof(List<double>)) return "list<double>";
        if (t == typeof(List<float>)) return "list<float>";
        if (t == typeof(List<Mine>)) return "list<Mine>";
        if (t == typeof(List<Age>)) return "list<Age>";
        if (t == typeof(List<Collection>)) return "list<Collection>";
        throw new ArgumentException("not a saved type: " + t);
    }

    // {"type": ..., "value": ...} of the value inside a CustomData<T>.
    public static string Entry(object wrapper) {
        Type t = wrapper.GetType();
        if (!t.IsGenericType || t.GetGenericTypeDefinition() != typeof(CustomData<>))
            throw new ArgumentException("not a CustomData: " + t);
        object data = t.GetField("SaveData").GetValue(wrapper);
        Type saved = t.GetGenericArguments()[0];
        var sb = new StringBuilder();
        sb.Append("{\"type\":\"").Append(TypeName(saved)).Append("\",\"value\":");
        Value(sb, data);
        return sb.Append('}').ToString();
    }

    static void Value(StringBuilder sb, object v) {
        if (v == null) { sb.Append("null"); return; }
        if (v is int) { sb.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
        if (v is bool) { sb.Append((bool)v ? "true" : "false"); return; }
        if (v is double) { sb.Append('"').Append(BitConverter.DoubleToInt64Bits((double)v).ToString("x16")).Append('"'); return; }
        if (v is float) { sb.Append('"').Append(BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("x8")).Append('"'); return; }
        if (v is DateTime) {
            var d = (DateTime)v;
            sb.Append("{\"ticks\":").Append(d.Ticks.ToString(CultureInfo.InvariantCulture))
              .Append(",\"kind\":").Append((int)d.Kind).Append('}');
            return;
        }
        if (v is GeneralMath) {
            var g = (GeneralMath)v;
            sb.Append("{\"value\":"); Value(sb, g.value);
            sb.Append(",\"exponent\":").Append(g.exponent).Append('}');
            return;
        }
        var mission = v as Mission;
        if (mission != null) {
            sb.Append("{\"missionCount\":").Append(mission.missionCount).Append(",\"missionIds\":");
            Array(sb, mission.missionIds);
            sb.Append(",\"missionProduct\":"); Value(sb, mission.missionProduct);
            sb.Append('}');
            return;
        }
        var mine = v as Mine;
        if (mine != null) {
            sb.Append("{\"clickLevel\":").Append(mine.clickLevel).Append(",\"autoLevel\":").Append(mine.autoLevel);
            sb.Append(",\"product\":"); Value(sb, mine.product);
            sb.Append(",\"mission\":"); Value(sb, mine.mission);
            sb.Append('}');
            return;
        }
        var age = v as Age;
        if (age != null) {
            sb.Append("{\"size\":").Append(age.size).Append(",\"levels\":"); Array(sb, age.levels);
            sb.Append(",\"products\":"); Array(sb, age.products);
            sb.Append(",\"missions\":"); Array(sb, age.missions);
            sb.Append('}');
            return;
        }
        var collection = v as Collection;
        if (collection != null) {
            sb.Append("{\"index\":").Append(collection.index).Append(",\"isPartUnlocked\":");
            Array(sb, collection.isPartUnlocked);
            sb.Append(",\"isCollected\":").Append(collection.isCollected ? "true" : "false");
            sb.Append(",\"partSize\":").Append(collection.PartSize).Append('}');
            return;
        }
        var list = v as System.Collections.IList;
        if (list != null) { Array(sb, list); return; }
        throw new ArgumentException("cannot print " + v.GetType());
    }

    static void Array(StringBuilder sb, System.Collections.IList items) {
        sb.Append('[');
        if (items != null) {
            for (int i = 0; i < items.Count; i++) {
                if (i > 0) sb.Append(',');
                Value(sb, items[i]);
            }
        }
        sb.Append(']');
    }
}
