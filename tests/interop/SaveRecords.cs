// The game's save records as .NET classes, compiled into an assembly named AcornHollow so that
// BinaryFormatter writes them under the same library name as the game does.
using System;

public class PlayerManager
{
    [Serializable]
    public struct HouseData
    {
        public int houseId;
        public int curFood;
        public int maxFood;
        public int curNest;
        public int completeNest;
        public bool haveNest;
        public int nestDurability;
        public bool isVisited;
    }

    [Serializable]
    public class SaveData
    {
        public int curHealth;
        public int maxHealth;
        public bool isDead;
        public int curHungry;
        public int maxHungry;
        public int curSleep;
        public int maxSleep;
        public int curExp;
        public int maxExp;
        public long totalExp;
        public int level;
        public bool thirsty;
        public bool sleeping;
        public int lastHouseId;
        public float savePosX;
        public float savePosY;
        public float savePosZ;
        public bool haveSavePos;
        public bool haveWife;
        public bool haveKid;
        public int familyHouseId;
        public HouseData[] houses;
        public int totalCornAmount;
        public int totalCornForGame;
        public bool[] goldCornsState;
        public int curGoldCorns;
        public int maxGoldCorns = 30;
        public int curQuestId = -1;
        public int curQuestProgress;
        public int neededQuestProgress;
        public bool adPause;
        public long startPauseSystemTime;
        public int timeFromSpawnAd;
        public int adPoints;
        public bool adEnable;
        public long rewardedStartTimer;
        public bool rewardedEnable;
        public float curViewDistance;
        public int curLanguage;
        public int curGraphic;
        public float curUIScale;
        public float curSound;
        public int curSkinSelected;
        public bool[] productState;
        public string[] productName;
    }
}

public class ItemManager
{
    [Serializable]
    public class SaveDataClass
    {
        public bool[] isItemExists;
        public bool[] isIceCornPicked;
        public int curDigged;
    }
}

public class ChildManager
{
    [Serializable]
    public class SaveDataClass
    {
        public int childStage;
        public float curScale;
        public float curStageProgressValue;
    }
}

public class SeasonManager
{
    public enum Season { SUMMER, WINTER }

    [Serializable]
    public class SaveDataClass
    {
        public Season curSeason;
        public Season nextSeason;
        public float curSeason_Cooldown_Mins;
    }
}

public class SaveManager
{
    [Serializable]
    public class SaveDataClass
    {
        public ItemManager.SaveDataClass itemManagerData;
        public ChildManager.SaveDataClass childManagerData;
        public SeasonManager.SaveDataClass seasonManagerData;
    }
}

public class AnalyticsScript
{
    [Serializable]
    public class AnalyticsData
    {
        public long startTimerValue;
        public float fpsSummary;
        public int fpsCount;
        public float minsGame;
        public int deaths;
        public int foodCollected;
        public int adViews;
        public int questsCompleted;
    }
}
