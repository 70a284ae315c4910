// The other side of the save-file interoperability test: BinaryFormatter itself.
//   write DIR          writes one file per sample record into DIR
//   check KIND FILE    reads FILE, prints its values, writes them again and compares the bytes
//   bench COUNT        times COUNT writes and reads of a full player record
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class SaveInterop
{
    static PlayerManager.HouseData House(int curFood, int maxFood, int curNest, int completeNest,
                                         bool haveNest, int nestDurability, bool isVisited)
    {
        var h = new PlayerManager.HouseData();
        h.curFood = curFood; h.maxFood = maxFood; h.curNest = curNest;
        h.completeNest = completeNest; h.haveNest = haveNest;
        h.nestDurability = nestDurability; h.isVisited = isVisited;
        return h;
    }

    static PlayerManager.SaveData PlayerFull()
    {
        var d = new PlayerManager.SaveData();
        d.curHealth = -7; d.maxHealth = 140; d.isDead = true; d.curHungry = 55; d.maxHungry = 100;
        d.curSleep = -1; d.maxSleep = 100; d.curExp = 35; d.maxExp = 130; d.totalExp = -9000000000L;
        d.level = 1000; d.thirsty = true; d.sleeping = false; d.lastHouseId = -1;
        d.savePosX = -12.25f; d.savePosY = 0.0035f; d.savePosZ = 1e30f; d.haveSavePos = true;
        d.haveWife = true; d.haveKid = false; d.familyHouseId = 2;
        d.houses = new PlayerManager.HouseData[] {
            House(20, 100, 3, 5, true, 85, true),
            House(-40, 40, 0, 5, false, 0, false),
            House(int.MaxValue, int.MinValue, 1, 1, true, -15, true) };
        d.totalCornAmount = 1234; d.totalCornForGame = -56;
        d.goldCornsState = new bool[] { true, false, false, true, true };
        d.curGoldCorns = 3; d.maxGoldCorns = 30; d.curQuestId = 7; d.curQuestProgress = 2;
        d.neededQuestProgress = 10; d.adPause = true; d.startPauseSystemTime = 637000000000000000L;
        d.timeFromSpawnAd = -3; d.adPoints = 42; d.adEnable = false; d.rewardedStartTimer = -1L;
        d.rewardedEnable = true; d.curViewDistance = 0.75f; d.curLanguage = 2; d.curGraphic = 2;
        d.curUIScale = 1.25f; d.curSound = 0.5f; d.curSkinSelected = 8;
        d.productState = new bool[0];
        d.productName = new string[] { "ace", null, null, "ace", "\u7070\u677e\u9f20", "ace",
                                       "\u0421\u0435\u0440\u044b\u0439", null };
        return d;
    }

    static PlayerManager.SaveData PlayerEmptyArrays()
    {
        var d = new PlayerManager.SaveData();
        d.level = 1; d.houses = new PlayerManager.HouseData[0]; d.goldCornsState = new bool[0];
        d.productName = new string[302];
        d.productName[300] = "end";
        return d;
    }

    public static PlayerManager.SaveData PlayerBench()
    {
        var d = PlayerFull();
        d.houses = new PlayerManager.HouseData[10];
        for (int i = 0; i < 10; i++)
            d.houses[i] = House(i * 10, 100, i % 4, 5, i % 2 == 0, 100 - i, i % 3 == 0);
        d.goldCornsState = new bool[30];
        for (int i = 0; i < 30; i++) d.goldCornsState[i] = i % 3 == 0;
        d.productState = null;
        d.productName = null;
        return d;
    }

    static SaveManager.SaveDataClass ManagersFull()
    {
        var d = new SaveManager.SaveDataClass();
        d.itemManagerData = new ItemManager.SaveDataClass();
        d.itemManagerData.isItemExists = new bool[] { true, true, false };
        d.itemManagerData.isIceCornPicked = new bool[0];
        d.itemManagerData.curDigged = -2;
        d.childManagerData = new ChildManager.SaveDataClass();
        d.childManagerData.childStage = 3; d.childManagerData.curScale = 0.85f;
        d.childManagerData.curStageProgressValue = -0.5f;
        d.seasonManagerData = new SeasonManager.SaveDataClass();
        d.seasonManagerData.curSeason = SeasonManager.Season.WINTER;
        d.seasonManagerData.nextSeason = SeasonManager.Season.SUMMER;
        d.seasonManagerData.curSeason_Cooldown_Mins = 12.5f;
        return d;
    }

    static SaveManager.SaveDataClass ManagersNoItems()
    {
        var d = new SaveManager.SaveDataClass();
        d.childManagerData = new ChildManager.SaveDataClass();
        d.childManagerData.childStage = 1; d.childManagerData.curScale = 0.3f;
        d.seasonManagerData = new SeasonManager.SaveDataClass();
        d.seasonManagerData.curSeason = SeasonManager.Season.SUMMER;
        d.seasonManagerData.nextSeason = SeasonManager.Season.WINTER;
        return d;
    }

    static SaveManager.SaveDataClass ManagersNullArrays()
    {
        var d = new SaveManager.SaveDataClass();
        d.itemManagerData = new ItemManager.SaveDataClass();
        d.itemManagerData.isIceCornPicked = new bool[] { false };
        d.seasonManagerData = new SeasonManager.SaveDataClass();
        d.seasonManagerData.curSeason = (SeasonManager.Season)5;
        d.seasonManagerData.nextSeason = SeasonManager.Season.WINTER;
        d.seasonManagerData.curSeason_Cooldown_Mins = -1f;
        return d;
    }

    static AnalyticsScript.AnalyticsData Analytics()
    {
        var d = new AnalyticsScript.AnalyticsData();
        d.startTimerValue = 638400000000000000L; d.fpsSummary = 1234.5f; d.fpsCount = -1;
        d.minsGame = 10f; d.deaths = 3; d.foodCollected = int.MaxValue; d.adViews = 0;
        d.questsCompleted = int.MinValue;
        return d;
    }

    static Dictionary<string, object> Samples()
    {
        return new Dictionary<string, object> {
            { "player-full", PlayerFull() },
            { "player-new", new PlayerManager.SaveData() },
            { "player-empty-arrays", PlayerEmptyArrays() },
            { "player-bench", PlayerBench() },
            { "managers-full", ManagersFull() },
            { "managers-no-items", ManagersNoItems() },
            { "managers-null-arrays", ManagersNullArrays() },
            { "managers-empty", new SaveManager.SaveDataClass() },
            { "analytics", Analytics() },
        };
    }

    // --- values as text, the same text the C++ side prints ---

    static string F(float f) { return "0x" + BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
    static string B(bool b) { return b ? "true" : "false"; }

    static string Bools(bool[] a)
    {
        if (a == null) return "null";
        var parts = new List<string>();
        foreach (bool b in a) parts.Add(B(b));
        return "[" + string.Join(",", parts) + "]";
    }

    static string Strings(string[] a)
    {
        if (a == null) return "null";
        var parts = new List<string>();
        foreach (string s in a) parts.Add(s == null ? "null" : "\"" + s + "\"");
        return "[" + string.Join(",", parts) + "]";
    }

    static string Houses(PlayerManager.HouseData[] a)
    {
        if (a == null) return "null";
        var parts = new List<string>();
        foreach (var h in a)
            parts.Add("{" + h.houseId + "," + h.curFood + "," + h.maxFood + "," + h.curNest + "," +
                      h.completeNest + "," + B(h.haveNest) + "," + h.nestDurability + "," +
                      B(h.isVisited) + "}");
        return "[" + string.Join(",", parts) + "]";
    }

    static void Dump(StringBuilder o, PlayerManager.SaveData d)
    {
        o.Append("curHealth=" + d.curHealth + "\n"); o.Append("maxHealth=" + d.maxHealth + "\n");
        o.Append("isDead=" + B(d.isDead) + "\n"); o.Append("curHungry=" + d.curHungry + "\n");
        o.Append("maxHungry=" + d.maxHungry + "\n"); o.Append("curSleep=" + d.curSleep + "\n");
        o.Append("maxSleep=" + d.maxSleep + "\n"); o.Append("curExp=" + d.curExp + "\n");
        o.Append("maxExp=" + d.maxExp + "\n"); o.Append("totalExp=" + d.totalExp + "\n");
        o.Append("level=" + d.level + "\n"); o.Append("thirsty=" + B(d.thirsty) + "\n");
        o.Append("sleeping=" + B(d.sleeping) + "\n"); o.Append("lastHouseId=" + d.lastHouseId + "\n");
        o.Append("savePosX=" + F(d.savePosX) + "\n"); o.Append("savePosY=" + F(d.savePosY) + "\n");
        o.Append("savePosZ=" + F(d.savePosZ) + "\n"); o.Append("haveSavePos=" + B(d.haveSavePos) + "\n");
        o.Append("haveWife=" + B(d.haveWife) + "\n"); o.Append("haveKid=" + B(d.haveKid) + "\n");
        o.Append("familyHouseId=" + d.familyHouseId + "\n"); o.Append("houses=" + Houses(d.houses) + "\n");
        o.Append("totalCornAmount=" + d.totalCornAmount + "\n");
        o.Append("totalCornForGame=" + d.totalCornForGame + "\n");
        o.Append("goldCornsState=" + Bools(d.goldCornsState) + "\n");
        o.Append("curGoldCorns=" + d.curGoldCorns + "\n"); o.Append("maxGoldCorns=" + d.maxGoldCorns + "\n");
        o.Append("curQuestId=" + d.curQuestId + "\n"); o.Append("curQuestProgress=" + d.curQuestProgress + "\n");
        o.Append("neededQuestProgress=" + d.neededQuestProgress + "\n"); o.Append("adPause=" + B(d.adPause) + "\n");
        o.Append("startPauseSystemTime=" + d.startPauseSystemTime + "\n");
        o.Append("timeFromSpawnAd=" + d.timeFromSpawnAd + "\n"); o.Append("adPoints=" + d.adPoints + "\n");
        o.Append("adEnable=" + B(d.adEnable) + "\n"); o.Append("rewardedStartTimer=" + d.rewardedStartTimer + "\n");
        o.Append("rewardedEnable=" + B(d.rewardedEnable) + "\n");
        o.Append("curViewDistance=" + F(d.curViewDistance) + "\n"); o.Append("curLanguage=" + d.curLanguage + "\n");
        o.Append("curGraphic=" + d.curGraphic + "\n"); o.Append("curUIScale=" + F(d.curUIScale) + "\n");
        o.Append("curSound=" + F(d.curSound) + "\n"); o.Append("curSkinSelected=" + d.curSkinSelected + "\n");
        o.Append("productState=" + Bools(d.productState) + "\n");
        o.Append("productName=" + Strings(d.productName) + "\n");
    }

    static void Dump(StringBuilder o, SaveManager.SaveDataClass d)
    {
        if (d.itemManagerData == null) o.Append("itemManagerData=null\n");
        else
        {
            o.Append("itemManagerData.isItemExists=" + Bools(d.itemManagerData.isItemExists) + "\n");
            o.Append("itemManagerData.isIceCornPicked=" + Bools(d.itemManagerData.isIceCornPicked) + "\n");
            o.Append("itemManagerData.curDigged=" + d.itemManagerData.curDigged + "\n");
        }
        if (d.childManagerData == null) o.Append("childManagerData=null\n");
        else
        {
            o.Append("childManagerData.childStage=" + d.childManagerData.childStage + "\n");
            o.Append("childManagerData.curScale=" + F(d.childManagerData.curScale) + "\n");
            o.Append("childManagerData.curStageProgressValue=" + F(d.childManagerData.curStageProgressValue) + "\n");
        }
        if (d.seasonManagerData == null) o.Append("seasonManagerData=null\n");
        else
        {
            o.Append("seasonManagerData.curSeason=" + (int)d.seasonManagerData.curSeason + "\n");
            o.Append("seasonManagerData.nextSeason=" + (int)d.seasonManagerData.nextSeason + "\n");
            o.Append("seasonManagerData.curSeason_Cooldown_Mins=" + F(d.seasonManagerData.curSeason_Cooldown_Mins) + "\n");
        }
    }

    static void Dump(StringBuilder o, AnalyticsScript.AnalyticsData d)
    {
        o.Append("startTimerValue=" + d.startTimerValue + "\n"); o.Append("fpsSummary=" + F(d.fpsSummary) + "\n");
        o.Append("fpsCount=" + d.fpsCount + "\n"); o.Append("minsGame=" + F(d.minsGame) + "\n");
        o.Append("deaths=" + d.deaths + "\n"); o.Append("foodCollected=" + d.foodCollected + "\n");
        o.Append("adViews=" + d.adViews + "\n"); o.Append("questsCompleted=" + d.questsCompleted + "\n");
    }

    static byte[] Serialize(object o)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        return ms.ToArray();
    }

    static object Deserialize(byte[] bytes)
    {
        return new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    }

    static int Check(string kind, string file)
    {
        byte[] ours = File.ReadAllBytes(file);
        object record = Deserialize(ours);
        var o = new StringBuilder();
        if (kind == "player") Dump(o, (PlayerManager.SaveData)record);
        else if (kind == "managers") Dump(o, (SaveManager.SaveDataClass)record);
        else if (kind == "analytics") Dump(o, (AnalyticsScript.AnalyticsData)record);
        else { Console.Error.WriteLine("unknown kind " + kind); return 2; }
        byte[] again = Serialize(record);
        int differ = -1;
        for (int i = 0; i < Math.Max(again.Length, ours.Length) && differ < 0; i++)
            if (i >= again.Length || i >= ours.Length || again[i] != ours[i]) differ = i;
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(o.ToString());
        stdout.Write(differ < 0 ? "bytes=identical\n"
                                : "bytes=differ at " + differ + " (" + ours.Length + " vs " + again.Length + ")\n");
        stdout.Flush();
        return differ < 0 ? 0 : 1;
    }

    static int Bench(int count)
    {
        object record = PlayerBench();
        for (int i = 0; i < 2000; i++) Deserialize(Serialize(record));
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < count; i++) Deserialize(Serialize(record));
        watch.Stop();
        double us = watch.Elapsed.TotalMilliseconds * 1000.0 / count;
        Console.WriteLine("mono BinaryFormatter encode+decode of data.dat (" + Serialize(record).Length +
                          " bytes): " + us.ToString("F2", System.Globalization.CultureInfo.InvariantCulture) + " us");
        return 0;
    }

    public static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write")
        {
            foreach (var sample in Samples())
                File.WriteAllBytes(Path.Combine(args[1], sample.Key + ".dat"), Serialize(sample.Value));
            return 0;
        }
        if (args.Length == 3 && args[0] == "check") return Check(args[1], args[2]);
        if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
        Console.Error.WriteLine("usage: write DIR | check KIND FILE | bench COUNT");
        return 2;
    }
}
