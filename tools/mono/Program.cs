// The .NET peer of the save codec:
//   write DIR  writes fixture .save files and, beside each, the .json of what it holds;
//   read DIR   prints one JSON line per .save file in DIR: {"file":..,"type":..,"value":..};
//   bench      times BinaryFormatter on the benchmark records, one JSON line per case.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public static class Program {
    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") { Write(args[1]); return 0; }
        if (args.Length == 2 && args[0] == "write-odd") { WriteOdd(args[1]); return 0; }
        if (args.Length == 2 && args[0] == "read") { return Read(args[1]); }
        if (args.Length == 1 && args[0] == "bench") { Bench(); return 0; }
        Console.Error.WriteLine("usage: Eraforge.exe write DIR | write-odd DIR | read DIR | bench");
        return 2;
    }

    static byte[] Serialize(object o) {
        using (var s = new MemoryStream()) {
            new BinaryFormatter().Serialize(s, o);
            return s.ToArray();
        }
    }

    static void Fixture<T>(string dir, string name, T value) {
        var wrapper = new CustomData<T>(value);
        File.WriteAllBytes(Path.Combine(dir, name + ".save"), Serialize(wrapper));
        File.WriteAllText(Path.Combine(dir, name + ".json"), Canonical.Entry(wrapper) + "\n");
    }

    static Mission Missions(params int[] ids) {
        var m = new Mission();
        m.missionCount = ids.Length;
        m.missionIds = ids;
        m.missionProduct = new GeneralMath(ids.Length * 1.25, ids.Length);
        return m;
    }

    static Mine NewMine(int click, int auto, double value, int exponent, Mission mission) {
        var m = new Mine();
        m.clickLevel = click;
        m.autoLevel = auto;
        m.product = new GeneralMath(value, exponent);
        m.mission = mission;
        return m;
    }

    static List<Mine> SomeMines() {
        return new List<Mine>(new[] {
            new Mine(),
            NewMine(25, 12, 2.8, 6, Missions(4, 9, 2)),
            NewMine(int.MaxValue, int.MinValue, 9.99, int.MaxValue, Missions(7)),
        });
    }

    static List<Age> SomeAges() {
        var first = new Age(3);
        first.levels = new[] { 5, 0, 77 };
        first.products[0] = new GeneralMath(1.5, 3);
        first.missions[2] = Missions(11, 12);
        return new List<Age>(new[] { first, new Age(0) });
    }

    static void Write(string dir) {
        Directory.CreateDirectory(dir);
#if LEGACY_LIBRARY
        Fixture(dir, "mines-legacy-library", SomeMines());
#elif GENERALMATH_STRUCT
        Fixture(dir, "mines-struct", SomeMines());
        Fixture(dir, "ages-struct", SomeAges());
#else
        Fixture(dir, "gold", 123456789);
        Fixture(dir, "lastActiveAge", -1);
        Fixture(dir, "sound", true);
        Fixture(dir, "isTutorial", false);
        Fixture(dir, "lastOnlineTime", new DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind.Local));
        Fixture(dir, "activeMissions", new List<int>(new[] { 0, 1, 2 }));
        Fixture(dir, "completedMissions", new List<int>(new int[0]));
        Fixture(dir, "boostsBought", new List<bool>(new[] { true, false, false, true, false }));
        Fixture(dir, "mineMultipliers",
                new List<double>(new[] { 1.0, 2.5, 1e300, -0.0, double.NaN, double.Epsilon }));
        Fixture(dir, "offersActiveTime",
                new List<float>(new[] { 0.1f, 0f, -0f, 300f, float.NaN }));
        Fixture(dir, "mines", SomeMines());
        Fixture(dir, "ages", SomeAges());
        var collected = new Collection(0);
        collected.isPartUnlocked[1] = true;
        collected.isPartUnlocked[3] = true;
        collected.isCollected = true;
        Fixture(dir, "collections", new List<Collection>(new[] { collected, new Collection(1) }));

        // Shapes our writer never makes.
        var grown = new List<Mine>();
        for (int i = 0; i < 10; i++) grown.Add(NewMine(i + 1, i, 1.0 + i, i, Missions(i)));
        Fixture(dir, "mines-grown", grown);
        var chests = new List<int>();
        for (int i = 0; i < 5; i++) chests.Add(i * 3);
        Fixture(dir, "chestQuantities-grown", chests);
        var roomy = new List<Collection>(300);
        roomy.Add(new Collection(0));
        roomy.Add(collected);
        Fixture(dir, "collections-capacity", roomy);
        var nullIds = new Mine();
        nullIds.mission.missionIds = null;
        Fixture(dir, "mission-null-ids", new List<Mine>(new[] { nullIds }));
        var shared = new Age(2);
        shared.products[1] = shared.products[0] = new GeneralMath(4.0, 2);
        Fixture(dir, "ages-shared", new List<Age>(new[] { shared }));
#endif
    }

    // Valid files that our writer never makes and a reader must still take: null members, sizes
    // that disagree, numbers no play reaches.
    static void WriteOdd(string dir) {
        Directory.CreateDirectory(dir);
        var nullMission = SomeMines();
        nullMission[1].mission = null;
        Fixture(dir, "mines-null-mission", nullMission);
        var nullIds = SomeMines();
        nullIds[1].mission.missionIds = null;
        Fixture(dir, "mines-null-ids", nullIds);
        var bare = new Age(3);
        bare.levels = null;
        bare.products = null;
        bare.missions = null;
        var ages = SomeAges();
        ages.Insert(0, bare);
        Fixture(dir, "ages-null-arrays", ages);
        var uneven = new Age(4);
        uneven.levels = new[] { 1, 2, 3, 4 };
        uneven.products = new[] { new GeneralMath(1.5, 1), new GeneralMath(2.5, 4), new GeneralMath(3.5, 0) };
        uneven.missions = new[] { Missions(3), Missions(8, 9) };
        var shortSize = new Age(2);
        shortSize.size = 1;
        Fixture(dir, "ages-sizes-disagree", new List<Age>(new[] { uneven, shortSize }));
        var six = new Collection(0);
        six.isPartUnlocked = new[] { true, false, true, false, true, true };
        var none = new Collection(1);
        none.isPartUnlocked = null;
        var two = new Collection(2);
        two.isPartUnlocked = new[] { true, true };
        Fixture(dir, "collections-odd", new List<Collection>(new[] { six, none, two }));
        var nan = SomeMines();
        nan[0].product = new GeneralMath(double.NaN, 0);
        nan[1].mission.missionProduct = new GeneralMath(double.PositiveInfinity, 4);
        Fixture(dir, "mines-non-finite", nan);
        Fixture(dir, "agesMultipliers-non-finite",
                new List<double>(new[] { 1.0, double.NegativeInfinity, 2.0 }));
        Fixture(dir, "offersNextOfferTime-non-finite", new List<float>(new[] { float.NaN, 5f }));
    }

    static int Read(string dir) {
        int failures = 0;
        foreach (var path in Directory.GetFiles(dir, "*.save").OrderBy(p => p, StringComparer.Ordinal)) {
            string file = Path.GetFileName(path);
            try {
                object wrapper;
                using (var s = File.OpenRead(path)) wrapper = new BinaryFormatter().Deserialize(s);
                string entry = Canonical.Entry(wrapper);
                Console.WriteLine("{\"file\":\"" + file + "\"," + entry.Substring(1));
            } catch (Exception e) {
                failures++;
                Console.WriteLine("{\"file\":\"" + file + "\",\"error\":\"" +
                                  e.GetType().Name + ": " + e.Message.Replace("\\", "\\\\").Replace("\"", "'") + "\"}");
            }
        }
        return failures == 0 ? 0 : 1;
    }

    // The benchmark records; bench/save_codec.cpp builds the same ones.
    public static List<Mine> BenchMines() {
        var mines = new List<Mine>();
        for (int i = 0; i < 10; i++)
            mines.Add(NewMine(10 + 7 * i, 3 * i, 1.5 + 0.25 * i, 3 * i, BenchMission(i)));
        return new List<Mine>(mines);
    }

    public static List<Age> BenchAges() {
        var ages = new List<Age>();
        for (int a = 0; a < 6; a++) {
            var age = new Age(8);
            for (int k = 0; k < 8; k++) {
                age.levels[k] = 10 * a + k + 1;
                age.products[k] = new GeneralMath(1.25 + k, a + k);
                age.missions[k] = BenchMission(8 * a + k);
            }
            ages.Add(age);
        }
        return new List<Age>(ages);
    }

    static Mission BenchMission(int i) {
        var m = new Mission();
        m.missionCount = 3;
        m.missionIds = new[] { i, i + 10, i + 20 };
        m.missionProduct = new GeneralMath(2.0 + i, i);
        return m;
    }

    static void Bench() {
        BenchCase("int", new CustomData<int>(42));
        BenchCase("mines", new CustomData<List<Mine>>(BenchMines()));
        BenchCase("ages", new CustomData<List<Age>>(BenchAges()));
    }

    // Median of several timed runs, in microseconds per operation.
    static void BenchCase(string name, object wrapper) {
        var formatter = new BinaryFormatter();
        byte[] bytes = Serialize(wrapper);
        var buffer = new MemoryStream();
        Action serialize = () => { buffer.SetLength(0); formatter.Serialize(buffer, wrapper); };
        Action deserialize = () => formatter.Deserialize(new MemoryStream(bytes));
        double ser = Median(serialize), de = Median(deserialize);
        // Built piece by piece: a closing brace right after a format item reads as part of it.
        var invariant = System.Globalization.CultureInfo.InvariantCulture;
        Console.WriteLine("{\"case\":\"" + name + "\",\"bytes\":" + bytes.Length +
            ",\"serialize_us\":" + ser.ToString("F2", invariant) +
            ",\"deserialize_us\":" + de.ToString("F2", invariant) + "}");
    }

    static double Median(Action op) {
        for (int i = 0; i < 500; i++) op();
        var runs = new List<double>();
        for (int r = 0; r < 7; r++) {
            const int n = 1000;
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < n; i++) op();
            runs.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / n);
        }
        runs.Sort();
        return runs[runs.Count / 2];
    }
}
